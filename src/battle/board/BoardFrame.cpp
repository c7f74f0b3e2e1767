// The per-frame update: in a running battle the body trim, the recount, the end tests, every
// fighter's charge, cooldowns and decision, the status flush, the enemy front, depths and the bolt
// hits; in the end states their handlers.
#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "engine/base/RefPtr.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {

constexpr size_t kMaxFallenBodies = 20;
// The test in hitWithBolts is strict, so a unit exactly 22.5 away is missed.
constexpr float kBoltReach = 22.5f;
constexpr int kSkeletonClass = 54;
constexpr int kMachineClass = 31;

// The statuses that ended since the last frame leave the unit's list, and the queue lets go of its
// own references.
void flushEndedStatuses(Unit* unit) {
  if (unit->buffsToRemove.empty()) return;
  for (BuffObj* ended : unit->buffsToRemove) {
    for (auto it = unit->buffs.begin(); it != unit->buffs.end();) {
      if (*it == ended) {
        // Taking the iterator that erase returns keeps the walk valid, and going on to the end
        // removes a status that stands in the list more than once.
        it = unit->buffs.erase(it);
        // One release for each list entry removed. The object outlives it because the queue still
        // holds its own reference until the last loop.
        ended->release();
      } else {
        ++it;
      }
    }
  }
  // The queue is emptied before its references are dropped, so the unit never keeps pointers to
  // released statuses and the loop below walks a private copy.
  std::vector<BuffObj*> queue;
  queue.swap(unit->buffsToRemove);
  for (BuffObj* ended : queue) ended->release();
}

}  // namespace

// One state is served per frame. When updateRunning changes battleState, the matching handler
// first runs on the next frame, and it is called again on each later frame until the state
// changes.
void BattleBoard::update(float dt) {
  switch (battleState) {
    case kBattleRunning: updateRunning(dt); break;
    case kBattleNextWave: handleNextWave(); break;
    case kBattleStageCleared:
    case kBattleSpecialWon:
    case kBattleTimeOver:
    case kBattleDefeated: {
      // The end waits while the screen holds it (a tab list, the options, the tutorial).
      if (battleScene && battleScene->isBattleEndHold()) return;
      if (battleState == kBattleStageCleared) handleStageCleared();
      else if (battleState == kBattleSpecialWon) handleSpecialWon();
      else if (battleState == kBattleTimeOver) handleTimeOver();
      else handleDefeated();
      break;
    }
    case kBattleArenaWon: handleArenaResult(true); break;
    case kBattleArenaLost: handleArenaResult(false); break;
    default: break;
  }
}

void BattleBoard::updateRunning(float dt) {
  // One fallen body leaves per frame while more than 20 lie on the board.
  if (fallenUnits.size() > kMaxFallenBodies) {
    // The reference keeps the body alive while both lists let go of it; without it the last erase
    // could destroy the unit before resetThisUnit runs.
    engine::RefPtr<Unit> body(fallenUnits.front());
    while (fallenUnits.contains(body.get())) fallenUnits.eraseObject(body.get());
    while (units.contains(body.get())) units.eraseObject(body.get());
    // placeSetUpUnit and dropPieceLists make the same call after they change units.
    Unit::noteSearchChange();
    body->resetThisUnit();
    body->removeFromParentAndCleanup(true);
  }

  // The counts are rebuilt from zero on each frame and must be ready before testBattleEnd, which
  // reads aliveEnemyCount.
  counts.ownSkeletonCount = counts.ownMachineCount = counts.enemySkeletonCount = counts.enemyMachineCount = 0;
  counts.aliveOwnCount = counts.aliveEnemyCount = 0;
  for (Unit* unit : units) {
    if (!unit->isExistUnit() || unit->classId == kTowerClass || !unit->isAlive) continue;
    const bool enemy = unit->currentSide == 2;
    // Summoned and timed units are left out here but still enter the two class counts below, so a
    // stage wave can end while a summoned enemy is alive.
    if (!unit->isSummoned && !unit->isTimed) ++(enemy ? counts.aliveEnemyCount : counts.aliveOwnCount);
    if (unit->classId == kSkeletonClass) ++(enemy ? counts.enemySkeletonCount : counts.ownSkeletonCount);
    if (unit->classId == kMachineClass) ++(enemy ? counts.enemyMachineCount : counts.ownMachineCount);
  }

  // On the frame that decides the battle no unit acts and no bolt hits.
  if (testBattleEnd()) return;
  updateUnits(dt);

  // A lower y gives a higher order, so pieces nearer the bottom cover those behind. At y 700 a
  // unit gets 2300, a knife 2350, a boss 2400 and an airship 3300.
  for (AirPlane* airship : airships) {
    if (airship->isActive) airship->setLocalZOrder(static_cast<int>(4000 - airship->getPositionY()));
  }
  for (KnifeObject* knife : knives) {
    if (knife->isActive) knife->setLocalZOrder(static_cast<int>(3050 - knife->getPositionY()));
  }
  hitWithBolts();
}

// Returns true only when this call changed battleState; updateRunning relies on that to stop the
// frame.
bool BattleBoard::testBattleEnd() {
  const int before = battleState;
  switch (dataManager->BattleType) {
    case kBattleArena: {
      Unit* own = ownTower.get();
      Unit* enemy = enemyTower.get();
      if (wave.timeLeft < 1) {
        // At the time-out the weaker tower loses; a tie is a loss.
        if (own && enemy) battleState = enemy->hp < own->hp ? kBattleArenaWon : kBattleArenaLost;
      } else if (enemy && enemy->hp <= 0) {
        // The enemy tower is tested first, so if both towers are at 0 in the same frame the player
        // wins, unlike a tie at the time-out.
        battleState = kBattleArenaWon;
      } else if (own && own->hp <= 0) {
        battleState = kBattleArenaLost;
      }
      break;
    }
    case kBattleStage:
      // The cleared wave is tested before the own tower, so a wave that ends on the frame the
      // tower falls still counts as cleared.
      if (counts.aliveEnemyCount < 1 && (wave.enemiesLeft < 1 || wave.allSpawned)) {
        wave.allSpawned = false;
        // With ten waves in the stage, wave 3 leads to the next wave and wave 10 to the cleared
        // stage.
        battleState = userData->currentWave < userData->stageWaveCount ? kBattleNextWave : kBattleStageCleared;
        reportWaveCleared();
      } else if (ownTower && ownTower->hp <= 0) {
        battleState = kBattleDefeated;
      }
      break;
    case kBattleBoss:
    case kBattleSubEvent:
      // An empty subBosses list also reads as no boss alive, so the bosses must be placed before
      // the first frame; reloadEnemyData does that during set-up.
      if (!isSubBossAliveCheck()) {
        battleState = kBattleSpecialWon;
      } else if (wave.timeLeft <= 0 || (ownTower && ownTower->hp <= 0)) {
        battleState = kBattleTimeOver;
      }
      break;
    default:
      if (counts.aliveEnemyCount < 1 && wave.enemiesLeft < 1) {
        battleState = kBattleSpecialWon;
      } else if (wave.timeLeft <= 0) {
        battleState = kBattleTimeOver;
      }
      break;
  }
  return battleState != before;
}

void BattleBoard::updateUnits(float dt) {
  float top = 0;
  float bottom = 1400;
  // The frame's length in units of 16.6 ms, at least 1: a dt of 0.0332 gives 2, while a dt of 0.01
  // still gives 1.
  const double f = std::max(static_cast<double>(dt) / 0.0166, 1.0);
  // This value is a divisor below, so a smaller battleSpeed makes charge and cooldowns grow
  // faster: 0.5 doubles each increment.
  const float speedFactor = dataManager->battleSpeed;
  // The walk goes by index and holds a reference to the unit, because the decisions made inside it
  // may change the list.
  for (size_t i = 0; i < units.size(); ++i) {
    engine::RefPtr<Unit> unit(units.at(i));
    if (!unit->isExistUnit() || !unit->isAlive || !unit->canAct || !unit->isJoined) continue;
    const float y = unit->getPositionY();
    if (unit->currentSide == 2) {
      if (y > top) top = y;
      else if (y < bottom) bottom = y;
    }
    unit->setLocalZOrder(static_cast<int>(3000 - y) + (unit->isBoss ? 100 : 0));
    if (unit->chargeTimer < 1000) unit->chargeTimer += static_cast<float>(f) / speedFactor;

    // The value -1 means not yet computed, so the logarithm is taken at most once per unit and
    // only if some skill needs it.
    double step = -1;
    for (const auto& entry : unit->battleMacro) {
      // Growth goes on while the progress has not passed the need, so that a skill whose
      // increments land exactly on its cooldown still becomes ready.
      if (!entry->enabled || entry->cooldownNeeded == 0 || entry->cooldownProgress > entry->cooldownNeeded) continue;
      // Speed counts by its logarithm and stops paying at 14. With f and speedFactor at 1, speed 1
      // adds 1 per frame, speed 8 adds 4, and 14 or more adds about 4.8.
      if (step < 0) step = (std::log2(std::min(unit->getSpeedValue(), 14)) + 1) * f / speedFactor;
      entry->cooldownProgress = static_cast<float>(entry->cooldownProgress + step);
    }

    if (unit->actionState == 0 || unit->actionState == 1) {
      // One decision step per frame: a unit that a search puts into state 2 does not act until a
      // later frame.
      if (unit->decisionState == 1) searchingTargetProcess(unit.get());
      else if (unit->decisionState == 2) actionDoingProcess(unit.get());
    }
  }
  // A separate walk after all decisions, so no status list shrinks while a decision may be reading
  // it. Dead units are flushed too.
  for (Unit* unit : units) {
    if (unit->isExistUnit()) flushEndedStatuses(unit);
  }
  // If no enemy was met, the starting values give 1400 + (0 - 1400) * 0.5 = 700, the same as for
  // an empty list.
  enemyFrontY = units.empty() ? 700 : bottom + (top - bottom) * 0.5f;
}

void BattleBoard::hitWithBolts() {
  bool anyEnded = false;
  for (size_t b = 0; b < bolts.size(); ++b) {
    engine::RefPtr<BoltObject> bolt(bolts.at(b));
    if (!bolt->isActive) {
      // Removal waits until the walk is over, since erasing here would shift the indices. A bolt
      // that ends during this walk does not set the flag itself and may stay until the next frame.
      anyEnded = true;
      continue;
    }
    // The walk does not stop at the first hit: as long as the bolt stays active, it damages each
    // opposing unit in reach.
    for (size_t i = 0; i < units.size() && bolt->isActive; ++i) {
      Unit* unit = units.at(i);
      if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide == bolt->side) continue;
      if (plainDistance(unit->getPosition(), bolt->getPosition()) >= kBoltReach) continue;
      damageProcessUnit(bolt->owner.get(), unit, bolt->damage, 71004, true);
    }
  }
  if (!anyEnded) return;
  std::vector<BoltObject*> ended;
  for (BoltObject* bolt : bolts) {
    if (!bolt->isActive) ended.push_back(bolt);
  }
  for (BoltObject* bolt : ended) {
    // Keeps the bolt alive between leaving the list and leaving the scene.
    engine::RefPtr<BoltObject> hold(bolt);
    bolts.eraseObject(bolt);
    bolt->removeFromParentAndCleanup(true);
  }
}
