// Death processing: the kill's rewards, the death's side effects and the fall.
#include <algorithm>
#include <array>
#include <cstdio>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "battle/combat/RewardAmounts.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

using namespace combat;

namespace {

constexpr int kTowerBurstOrbs = 30;
constexpr float kFadeSeconds = 1.f;
constexpr int kDyingState = 3;
constexpr int kDeathExplosionEffect = 20008;
constexpr float kDeathExplosionReach = 90.f;
constexpr int kSmokeEffect = 20001;
constexpr const char* kSmokeSound = "sound/se_smoke.wav";
constexpr const char* kBossMarkerFrame = "bossSpr.png";
constexpr float kFallSeconds = 0.1f;
constexpr float kBodyDepth = 2800.f;
constexpr float kFrameDelay = 0.064f;
constexpr engine::Color3B kBodyGrey{100, 100, 100};

constexpr int kOrdinaryBoxChance = 10;
constexpr int kLuckyBoxChance = 20;
// The draw covers 0 to 1000, 1001 outcomes, so a chance of 10 is slightly under one percent.
constexpr int kBoxDrawTop = 1000;
constexpr int kGreatBossPortions = 8;

// The fall moves a body away from where it faced, by facing 0 to 7.
constexpr std::array<engine::Vec2, 8> kFallOffsets = {{
    {0, 24}, {25, 12}, {50, 0}, {25, -12}, {0, -24}, {-25, -12}, {-50, 0}, {-25, 12},
}};

bool isUndeadKind(int classId) {
  return classId == kSkeletonClassA || classId == kSkeletonClassB || classId == kSkeletonArcherClass ||
         classId == kZombieClass;
}

void showEnemyCount(BoardSceneServices* scene, int left, int total) {
  if (!scene) return;
  // Two 32-bit numbers with signs, the slash and the terminator need at most 24 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", left, total);
  scene->setEnemyCountLabel(text);
}

void fadeOut(engine::Node* node) {
  if (node) node->runAction(engine::FadeOut::create(kFadeSeconds));
}

// The smoke of a castle machine that falls apart.
void castleMachineSmoke(BattleBoard& board, Unit* unit) {
  board.drawEffect(kSmokeEffect, unit->getPosition(), static_cast<float>(unit->getLocalZOrder() + 1), 1, 1.f, 1.f,
                   1.f, engine::Color3B::WHITE);
  board.playEffectSound(kSmokeSound);
}

// The form is recognised by the companion's class, so it must be asked while the companion is
// still attached.
bool isCastleMachineForm(const Unit* unit) {
  return unit->isTransformed && unit->companion && unit->companion->classId == kCastleMachineClass;
}

}  // namespace

// Towers, mines and timed units leave early with their own endings. For the rest the order
// matters: a revival ward may cancel the death, then the dying state bars repeats, then rewards
// and side effects run, and last the statuses go and the fall starts.
void BattleBoard::toDieProcess(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  DataManager* data = DataManager::getInstance();
  const bool arena = data->BattleType == kBattleArena;

  // Towers and mines end once: a second notice of the same death pays and counts nothing.
  if (unit->classId == kTowerClass) {
    if (unit->deathHandled) return;
    fadeOut(unit->statusEffectSprite);
    unit->deathHandled = true;
    // These orbs are a burst with a prize of 0; the tower pays no kill rewards here.
    for (int i = 0; i < kTowerBurstOrbs; ++i) addOrbObj(unit->getPosition(), 0);
    unit->isAlive = false;
    return;
  }
  if (unit->classId == kOrbMineClass || unit->classId == kCrystalMineClass) {
    if (unit->deathHandled) return;
    fadeOut(unit->bodySprite);
    fadeOut(unit->shadowSprite);
    unit->deathHandled = true;
    // A mine counts among the wave's enemies, so its end lowers the count even though
    // payKillRewards is not called.
    wave.enemiesLeft -= 1;
    showEnemyCount(battleScene, wave.enemiesLeft, wave.enemyTotal);
    unit->isAlive = false;
    return;
  }
  // Timed units are hidden at once, without rewards, a death count or a fall.
  if (unit->isTimed) {
    unit->isAlive = false;
    removeWaitAndHide(unit);
    return;
  }

  // The revival ward, used up only when the unit does come back.
  const bool wardSide = unit->currentSide == kPlayerSide || (unit->currentSide == kEnemySide && arena);
  if (battleScene) {
    if (unit->currentSide == kPlayerSide) {
      battleScene->reloadGlobalSkillIconList();
      if (arena) battleScene->updateUnitFaceInfo();
    } else if (wardSide) {
      battleScene->reloadGlobalSkillIconList_enemy();
    }
  }
  // The ward works only if the caller has already cleared isAlive. Returning here, before the
  // dying state is set, means a revived unit pays no rewards and records no death.
  if (wardSide && isBuffCheckUnit(unit, kRecovery, true) && !unit->isAlive && isRevivableKind(unit)) {
    removeBuffUnit(unit, kRecovery);
    resurrectionUnit(unit, true);
    return;
  }

  if (unit->actionState == kDyingState) return;
  // Set before the rewards and the explosion, so another call for this unit during them returns at
  // the test above instead of paying twice.
  unit->actionState = kDyingState;
  Unit* killer = unit->lastAttacker.get();
  // The last attacker may have left the board since its blow; the kill then pays out without a
  // killer.
  if (killer && !killer->isExistUnit()) killer = nullptr;

  // Home side decides first, so an enemy fighting for the player still pays as an enemy and is not
  // counted as the player's loss.
  if (unit->homeSide == kEnemySide && !arena) {
    payKillRewards(unit, killer);
  } else if (unit->currentSide == kPlayerSide) {
    unit->deaths += 1;
    if (UserData::getInstance()->currentState > 2 && data->BattleType == kBattleStage) {
      // Only a stage battle with currentState above 2 wears the unit down, and the value stops at
      // 0.
      unit->conditionLife = std::max(0, unit->conditionLife - 1);
      unit->setUnitConditionState();
      if (battleScene) battleScene->updateUnitConditionInfo(unit);
    }
  }

  if (unit->isBoss) {
    // The children are copied because removing a marker changes the list being walked.
    for (engine::Node* child : std::vector<engine::Node*>(unit->getChildren())) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getSpriteFrameName() == kBossMarkerFrame) sprite->removeFromParent();
    }
  }

  if (killer && killer->isAlive && killer->isPassiveCheck(kPassiveKillHeal)) {
    // A thousandth of the fallen unit's maximum: 500000 hit points heal the killer by about 500.
    healingUnit(killer, std::min(unit->maxHp * kLifeShare, kMaxLifeGain));
  }

  // A fighter whose items carry the death explosion hurts those around it as it falls.
  if (std::find(unit->passiveSkills.begin(), unit->passiveSkills.end(), kPassiveDeathExplosion) !=
      unit->passiveSkills.end()) {
    drawEffect(kDeathExplosionEffect, unit->getPosition(), static_cast<float>(unit->getLocalZOrder() + 1), 1, 1.f,
               1.f, 1.f, engine::Color3B::WHITE);
    // The blasts can kill and so start further deaths, so the loop walks a copy of the unit list.
    const engine::RefVector<Unit> around = units;
    for (Unit* other : around) {
      if (other == unit || !other->isAlive || other->classId == kTowerClass) continue;
      if (other->currentSide == unit->currentSide) continue;
      if (boardDistance(unit->getPosition(), other->getPosition()) >= kDeathExplosionReach) continue;
      // The dying unit may already be marked dead, and the ordinary route would drop its blow. The
      // attack value still passes through the formula as a basic attack.
      damageProcessUnitByFallen(unit, other, unit->attack, kBasicAttack, true);
    }
  }

  unit->removeDeathcallLabel();
  if (!unit->deathHandled) {
    unitDieSound(unit->classId);
    unit->deathHandled = true;
  }

  // The castle machine's smoke is decided before its companion goes with the statuses.
  const bool castleMachine = isCastleMachineForm(unit);
  unit->isAlive = false;
  removeAllBuffUnit(unit);
  // Old actions are cleared before the fall is queued below; clearing them afterwards would cancel
  // the fall too.
  unit->stopAllActions();
  if (unit->shadowSprite) unit->shadowSprite->setOpacity(0);
  unit->inRangeTargets.clear();
  unit->actionState = kDyingState;

  const Vec2 offset = unit->facing >= 0 && unit->facing < static_cast<int>(kFallOffsets.size())
                          ? kFallOffsets[unit->facing]
                          : Vec2();
  // The counted references keep the board and the unit alive until the callback has run.
  engine::RefPtr<BattleBoard> board(this);
  engine::RefPtr<Unit> fallen(unit);
  unit->runAction(engine::Sequence::create(
      {engine::MoveBy::create(kFallSeconds * data->battleSpeed, offset), engine::CallFunc::create([board, fallen, castleMachine] {
         if (castleMachine && fallen->isExistUnit()) castleMachineSmoke(*board, fallen.get());
         board->toDieAction(fallen.get());
       })}));
  // Bodies lower on the board are drawn in front: y 300 gives depth 2500, y 800 gives 2000.
  unit->setLocalZOrder(static_cast<int>(kBodyDepth - unit->getPositionY()));
}

// The killer may be null: the drops and the wave count still happen, and only the personal tallies
// and passives are skipped.
void BattleBoard::payKillRewards(Unit* unit, Unit* killer) {
  const Vec2 at = unit->getPosition();
  const int32_t rank = unit->classRank;

  const float ether = killEther(rank, engine::Random::float01());
  genEtherObject(ether, at);
  // An enemy left over from an earlier wave (charmed across its end) falls in the next one: the
  // count stays at 0 rather than going below it.
  if (wave.enemiesLeft > 0) wave.enemiesLeft -= 1;
  showEnemyCount(battleScene, wave.enemiesLeft, wave.enemyTotal);
  if (battleScene) {
    battleScene->updateQuestGoalValue(kGoalKill, 1);
    if (isUndeadKind(unit->classId) || isBuffCheckUnit(unit, kUndead, true)) {
      battleScene->updateQuestGoalValue(kGoalUndeadKill, 1);
    }
  }

  float coins = killCoins(rank, wave.waveReward, engine::Random::float01());
  if (killer) {
    killer->battleKills += 1;
    // This goal receives the killer's running total for the battle, unlike the kill goals above,
    // which receive 1 per kill.
    if (battleScene) battleScene->updateQuestGoalValue(kGoalBattleKills, killer->battleKills);
    killer->etherGained += ether;
    killer->totalKills += 1;
    // Applied before both the tally and the drop, so they match. The boss portions below are
    // rolled separately and do not get this bonus.
    if (killer->isPassiveCheck(kPassiveMoreCoins)) coins *= 1.5f;
    killer->coinsEarned += coins;
  }
  addCoinObj(at, coins);

  const int boxChance = killer && killer->isPassiveCheck(kPassiveMoreBoxes) ? kLuckyBoxChance : kOrdinaryBoxChance;
  const size_t items = UserData::getInstance()->itemList.size();
  if (!unit->isBoss) {
    const size_t boxes = itemBoxes.size();
    // The draw comes first in the condition, so it is used up even when the box limits then forbid
    // a drop.
    if (engine::Random::intInRange(0, kBoxDrawTop) < boxChance && boxes < kMaxBoxesOnBoard &&
        boxes + items < kMaxBoxesAndItems) {
      dropItemBox(at, false);
    }
  } else {
    const int portions = unit->classId >= kFirstGreatBossClass ? kGreatBossPortions : 1;
    // Signed arithmetic keeps the result negative when the count is past the limit, where size_t
    // would wrap to a huge number.
    const long free = static_cast<long>(kMaxBoxesAndItems) - static_cast<long>(items + itemBoxes.size());
    const long drops = free > 0 ? std::min<long>(portions, free) : 0;
    for (long i = 0; i < drops; ++i) dropItemBox(at, true);
    for (int i = 0; i < portions; ++i) {
      // Each portion has its own roll, with every drop worth at least 1. A value of 72 gives 1080
      // coins, 12 orbs and, half the time, 1 crystal.
      const float value = killCoins(rank, wave.waveReward, engine::Random::float01());
      addCoinObj(at, std::max(1.f, 15.f * value));
      addOrbObj(at, std::max(1.f, value / 6.f));
      if (engine::Random::intInRange(0, 1) == 0) addCrystalObj(at, std::max(1.f, value / 72.f));
    }
    // Paid once per boss, whatever the number of portions.
    addCrystalObj(at, engine::Random::intInRange(50, 100));
  }

  // The living count comes from the head count taken once a frame, not from a fresh count at this
  // death.
  if (battleScene) battleScene->giveExpForAllUnits(unit->getExpForAllUnit(counts.aliveOwnCount));
}

// Runs when the fall's move has ended. A battle machine explodes and is hidden; other units play
// their dying animation and stay as grey bodies.
void BattleBoard::toDieAction(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  if (unit->bodySprite) unit->bodySprite->stopAllActions();
  unit->stopAllActions();
  unit->actionState = kDyingState;

  if (unit->classId == kBattleMachineClass) {
    drawEffect(kDeathExplosionEffect, unit->getPosition(), static_cast<float>(3001 - unit->getLocalZOrder()), 1, 1.f,
               1.f, 1.f, engine::Color3B::WHITE);
    playEffectSound(kSmokeSound);
    unit->isAlive = false;
    removeWaitAndHide(unit);
    return;
  }
  if (isCastleMachineForm(unit)) {
    castleMachineSmoke(*this, unit);
    // The transformation is removed before the animation is looked up below.
    removeBuffUnit(unit, kTransform);
  }

  const int block = unit->animDirection;
  if (block < 0 || block >= static_cast<int>(unit->dieAnimations.size()) || !unit->dieAnimations[block] ||
      !unit->bodySprite) {
    // Without an animation for this direction, or without a body sprite, the unit stays as it is,
    // neither animated nor greyed.
    return;
  }
  engine::Animation* fall = unit->dieAnimations[block].get();
  // The delay is set anew at each fall from the current battleSpeed; a larger value makes the fall
  // slower, 0.5 halving the frame time to 0.032.
  fall->setDelayPerUnit(kFrameDelay * DataManager::getInstance()->battleSpeed);
  unit->bodySprite->setFlippedX(unit->flipX);
  unit->bodySprite->runAction(engine::Animate::create(fall));
  unit->bodySprite->setColor(kBodyGrey);
  unit->setLocalZOrder(static_cast<int>(kBodyDepth - unit->getPositionY()));
}
