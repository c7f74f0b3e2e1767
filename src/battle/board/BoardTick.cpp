// The battle tick: everything that happens once per battle second. Scheduled every 0.5 s of real
// time; the gate lets it act on every second call at normal speed and on every call at fast speed.
#include <algorithm>
#include <numeric>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"

namespace {

constexpr float kFireReach = 45.f;
constexpr float kPoolReach = 120.f;
constexpr float kKnifeReach = 22.5f;
constexpr float kTowerHealReach = 200.f;
constexpr size_t kDpsWindow = 21;
// Compared with >, so spawning stops once 20 enemies are alive.
constexpr int kMaxAliveForSpawning = 19;
constexpr int kFewAlive = 4;
constexpr int kSpawnBurst = 10;
constexpr int kBossWindow = 10;  // the wave boss comes with the last ten spawn attempts
constexpr float kJoinPointsCap = 20.f;
constexpr float kJoinPointsStep = 0.85f;

// A random amount on base b: a draw from [0.7 b, 1.3 b), never below 1.
double randomAmount(double base) { return std::max(1.0, engine::Random::realInRange(0.7 * base, 1.3 * base)); }

bool isOwnPlayerFighter(const Unit* unit) {
  return unit->currentSide == 1 && unit->classId <= 32 && !unit->isSummoned && !unit->isTimed;
}

}  // namespace

void BattleBoard::oneSecondEvent(float) {
  // A battleSpeed of 0.6 or less is the fast case, where no call is skipped.
  if (dataManager->battleSpeed > 0.6f && tickGate < 1) {
    tickGate += 1;
    return;
  }
  tickGate = 0;
  if (battleState != kBattleRunning) return;

  dataManager->battleSeconds += 1;
  view.idleSeconds += 1;
  const int type = dataManager->BattleType;
  // This relies on the enum order: only types after kBattleStage have a clock, so a stage battle
  // never runs out of time. With 125 seconds left the label reads 02:05.
  if (type > kBattleStage) {
    wave.timeLeft -= 1;
    if (battleScene) battleScene->setBattleTimeLabel(formatName("%02d:%02d", wave.timeLeft / 60, wave.timeLeft % 60));
  }

  if (type == kBattleArena) {
    if (battleScene) {
      // The cap is tested before the step is added, so the points can end slightly above 20: 19.9
      // becomes 20.75 and then stays.
      if (battleScene->getOwnJoinPoints() < kJoinPointsCap) {
        battleScene->setOwnJoinPoints(battleScene->getOwnJoinPoints() + kJoinPointsStep);
      }
      if (battleScene->getEnemyJoinPoints() < kJoinPointsCap) {
        battleScene->setEnemyJoinPoints(battleScene->getEnemyJoinPoints() + kJoinPointsStep);
      }
    }
    for (int i = 0; i < 2; ++i) {
      Vec2 point;
      point.x = static_cast<float>(engine::Random::intInRange(400, 850));
      point.y = static_cast<float>(engine::Random::intInRange(550, 1500));
      genEtherObject(2, point);
    }
  }

  // The focus moves after more than ten idle seconds, so on the eleventh at the earliest, and only
  // if an enemy is alive to look at.
  if (!view.autoFocusActive && view.idleSeconds > 10 && counts.aliveEnemyCount > 0) {
    view.autoFocusActive = true;
    view.idleSeconds = 0;
    view.autoFocusTarget = Vec2(dataManager->designSize.width * 0.5f, enemyFrontY);
  }

  tickGroundEffects();
  tickEtherOrbs();

  // Dropping the oldest sample before adding the new one keeps the list at 21 or fewer.
  if (teamDamage.teamDpsSamples.size() > kDpsWindow - 1) teamDamage.teamDpsSamples.erase(teamDamage.teamDpsSamples.begin());
  teamDamage.teamDpsSamples.push_back(teamDamage.teamSecondDamage);
  // Cleared before tickUnits runs, so whatever that call adds belongs to the next sample.
  teamDamage.teamSecondDamage = 0;
  const double sum = std::accumulate(teamDamage.teamDpsSamples.begin(), teamDamage.teamDpsSamples.end(), 0.0);
  const auto window = std::min<int64_t>(static_cast<int64_t>(teamDamage.teamDpsSamples.size()), dataManager->battleSeconds);
  teamDamage.teamDps = window > 0 ? sum / static_cast<double>(window) : 0;
  teamDamage.teamBestDps = std::max(teamDamage.teamBestDps, teamDamage.teamDps);

  tickUnits();
  airPlaneSecondEvent();
  if (type == kBattleStage || type == kBattleBoss || type == kBattleSubEvent) tickSpawns();
}

void BattleBoard::tickGroundEffects() {
  std::vector<EffectObject*> expired;
  // Effects laid while the walk runs (a death's fire patch) start counting from the next tick.
  const size_t count = groundEffects.size();
  // The second bound covers a list that gets shorter during the walk, since a hit may have effects
  // beyond the unit it strikes.
  for (size_t e = 0; e < count && e < groundEffects.size(); ++e) {
    engine::RefPtr<EffectObject> effect(groundEffects.at(e));
    if (effect->isExpired) continue;
    effect->lifeTime -= 1;
    // The tick that reaches 0 does nothing more, so an effect laid with a lifeTime of 5 works on
    // four ticks.
    if (effect->lifeTime <= 0) {
      effect->isExpired = true;
      expired.push_back(effect.get());
      continue;
    }
    for (size_t i = 0; i < units.size(); ++i) {
      engine::RefPtr<Unit> unit(units.at(i));
      if (!unit->isExistUnit() || unit->classId > 91 || !unit->isAlive) continue;
      const float d = boardDistance(unit->getPosition(), effect->getPosition());
      const bool sameSide = unit->currentSide == effect->side;
      if (effect->kind == EffectObject::FirePatch) {
        // Fire has a shorter reach than the pools, 45 against 120, so it is handled before their
        // common distance test.
        if (d >= kFireReach || sameSide) continue;
        // Power 10 gives a base of 160 and an amount from 112 to just under 208.
        const double amount = randomAmount(16.0 * effect->power);
        // This passive turns the patch's damage into healing of the same amount.
        if (unit->isPassiveCheck(73007)) {
          healingUnit(unit.get(), amount);
        } else {
          damageProcessUnit(effect->owner.get(), unit.get(), amount, 71999, false);
        }
        continue;
      }
      if (d >= kPoolReach) continue;
      switch (effect->kind) {
        case EffectObject::HealingPool:
          if (sameSide) {
            // One percent of the target's hit points, at least 1: a unit with 50 still gets 1.
            const double amount = std::max(1.0, 0.01 * unit->maxHp);
            // The owner is credited with the full amount before the healing is applied, however
            // little the target is missing. An effect may have no owner.
            if (Unit* owner = effect->owner.get()) owner->healingDone += amount;
            healingUnit(unit.get(), amount);
          }
          break;
        case EffectObject::PoisonPool:
          if (!sameSide) damageProcessUnit(unit.get(), std::max(1.0, 0.01 * unit->maxHp), 71999, false, true);
          break;
        case EffectObject::SpeedPool:
          if (sameSide) drawBuffUnit(unit.get(), 3, 25);
          break;
        case EffectObject::ExpPool:
          if (sameSide) drawBuffUnit(unit.get(), 9, 25);
          break;
        default: break;
      }
    }
  }
  for (EffectObject* effect : expired) removeEffectObj(effect);
}

void BattleBoard::tickEtherOrbs() {
  std::vector<EtherObject*> expired;
  for (EtherObject* orb : etherOrbs) {
    if (!orb->isActive) continue;
    orb->lifeTime -= 1;
    // Unlike ground effects, an orb survives the tick at 0: a lifeTime of 5 ends on the sixth
    // tick.
    if (orb->lifeTime < 0) {
      orb->isActive = false;
      expired.push_back(orb);
    }
  }
  // Removed after the loop, because erasing from the list would break the walk over it.
  for (EtherObject* orb : expired) removeEtherObj(orb);
}

void BattleBoard::tickUnits() {
  const bool arena = dataManager->BattleType == kBattleArena;
  const bool towerHeals = dataManager->BattleType == kBattleStage || dataManager->BattleType == kBattleBoss ||
                          dataManager->BattleType == kBattleSubEvent;
  // Units that join during the walk have their first tick in the next battle second.
  const size_t count = units.size();
  for (size_t i = 0; i < count && i < units.size(); ++i) {
    engine::RefPtr<Unit> unit(units.at(i));
    if (!unit->isOnBoard) continue;
    bool alive = unit->isAlive;
    if (!alive) {
      // A negative countdown means the body is not waiting for anything, and it is left as it is.
      if (unit->reviveCountdown >= 0) {
        unit->reviveCountdown -= 1;
        if (unit->reviveCountdown <= 0) {
          if (arena) {
            removeWaitWithArena(unit.get());
            // Read again, since the arena call may have revived the fighter; it then goes through
            // the living branch in this same tick.
            alive = unit->isAlive;
          } else if (unit->currentSide == 2) {
            // A wave boss stays as a body; any other enemy leaves.
            if (!unit->isBoss) {
              removeWaitAndHide(unit.get());
              continue;
            }
          } else if (unit->isSummoned) {
            removeWaitAndHide(unit.get());
            continue;
          } else if (unit->currentSide == 1) {
            // A joined fighter comes back near the own tower at (625, 300), with x from 525 to 725
            // and y from 250 to 350.
            if (unit->isJoined) {
              Vec2 base;
              base.x = static_cast<float>(625 + engine::Random::intInRange(-100, 100));
              base.y = static_cast<float>(300 + engine::Random::intInRange(-50, 50));
              unit->setPosition(base);
            }
            resurrectionUnit(unit.get(), true);
            unit->setUnitBattleStat(false);
            unit->updateHpBar();
            continue;
          }
        }
      }
    }
    if (alive) {
      if (isOwnPlayerFighter(unit.get())) {
        unit->getCurDpsValue(dataManager->battleSeconds);
        Unit* tower = ownTower.get();
        // Within 200 of the tower a wounded fighter regains a thousandth of its hit points per
        // tick, 5 out of 5000, with the tower as the healer.
        if (towerHeals && tower && boardDistance(unit->getPosition(), tower->getPosition()) < kTowerHealReach &&
            unit->hp < unit->maxHp) {
          healingProcessUnit(tower, unit.get(), 0.001 * unit->maxHp);
        }
      }
      countdownBuffUnit(unit.get());
      // isAlive is asked again because countdownBuffUnit may have ended the unit's life.
      if (unit->isAlive && unit->isTimed) {
        // For a living timed unit the same counter holds its remaining battle seconds.
        unit->reviveCountdown -= 1;
        if (unit->reviveCountdown <= 0) {
          unit->isAlive = false;
          removeWaitAndHide(unit.get());
          continue;
        }
      }
    }
    tickPassivesAndKnives(unit.get());
  }
}

void BattleBoard::tickPassivesAndKnives(Unit* unit) {
  if (unit->isPassiveCheck(73009)) {
    int n = engine::Random::intInRange(4, 32);
    if (unit->isPassiveCheck(73024)) n *= 2;
    // The home side decides, so in the arena a fighter that has changed sides still pays the side
    // it came from.
    if (dataManager->BattleType == kBattleArena && unit->homeSide == 2) {
      ether.enemyEtherPool += n;
    } else if (battleScene) {
      battleScene->drawEtherBall(unit->getPosition() + view.boardPosition, n);
    }
  }
  if (unit->isPassiveCheck(73010) && unit->hp < unit->maxHp) {
    // The base is a thousandth of maxHp between 1 and 20000: 2,000,000 hit points give a draw from
    // 1400 to 2600.
    healingUnit(unit, randomAmount(std::clamp(0.001 * unit->maxHp, 1.0, 20000.0)));
  }
  // Knives cut only the living: a body takes no damage, gives no credit and pays nothing.
  if (!unit->isAlive) return;
  for (size_t k = 0; k < knives.size(); ++k) {
    engine::RefPtr<KnifeObject> knife(knives.at(k));
    if (!knife->isActive || knife->side == unit->currentSide) continue;
    if (plainDistance(knife->getPosition(), unit->getPosition()) >= kKnifeReach) continue;
    damageProcessUnit(knife->owner.get(), unit, knife->damage, 71999, true);
    // A unit cut down by one knife must not be hit by the next.
    if (!unit->isAlive) return;
  }
}

void BattleBoard::tickSpawns() {
  if (counts.aliveEnemyCount > kMaxAliveForSpawning || wave.enemiesSpawned > wave.enemyTotal) return;
  // With 50 enemies in the wave the boss becomes due at 40 spawned; with ten or fewer it is due at
  // once.
  if (wave.bossPending && wave.enemiesSpawned >= wave.enemyTotal - kBossWindow) {
    // Cleared before the creation, so the boss is tried once and a failure is not repeated on each
    // tick.
    wave.bossPending = false;
    Unit* boss = addJoinEnemy(wave.waveBossKind, wave.waveBossLevel);
    if (!boss) return;
    boss->isBoss = true;
    boss->setBossUnitScale(2);
    if (boss->bodySprite) boss->bodySprite->setColor(engine::Color3B::ORANGE);
    if (engine::Sprite* mark = addSpritePart(*boss, "bossSpr.png", Vec2(0, 80), 5)) {
      mark->setName("bossMark");
      // The two moves cancel out, so the mark bobs without drifting away from its place.
      mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::MoveBy::create(0.5f, Vec2(0, 10)), engine::MoveBy::create(0.5f, Vec2(0, -10))})));
    }
    // hp must be set after maxHp, or the boss would start with a nearly empty bar: 1000 becomes
    // 20000 for both.
    boss->maxHp *= 20;
    boss->hp = boss->maxHp;
    boss->updateHpBar();
    if (battleScene) {
      battleScene->showBattleMessageOnce(dataManager->getLocalStringData(12109), dataManager->getLocalStringData(12110));
    }
    // No ordinary enemies come on the tick that brings the boss.
    return;
  }
  int n = engine::Random::intInRange(1, 4);
  // Four or fewer living enemies call for a burst of ten. The limit was tested once above, so 19
  // alive may grow to 23 and 4 to 14.
  if (counts.aliveEnemyCount <= kFewAlive) n = kSpawnBurst;
  for (int i = 0; i < n; ++i) spawnFromMonsterKinds();
}
