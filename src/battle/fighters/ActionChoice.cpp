// A fighter's choice of its next action from its battle macro, and the start of the chosen action
// once it is in reach and charged.
#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/movement/BoardGeometry.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kBasicAttack = 70000;
constexpr int kLastPlainAction = 71000;
constexpr int kGlobalRestriction = 4;
constexpr int kAlchemist = 11;
constexpr int kNearestHurtAlly = 1310;
constexpr int kSacrificeHeal = 71048;
constexpr int kUnlockBox = 71007;
constexpr int kGatherEther = 71009;
constexpr int kRaiseSkeletons = 71035;
constexpr int kBattleMachine = 71050;
constexpr int kWarpAttack = 71023;
constexpr int kSkeletonCap = 24;  // a side with more skeletons raises no more
constexpr int kMachineCap = 12;
constexpr int kLastStatusTarget = 91;  // statuses are not laid on towers and deposits
constexpr int kDontMove = 15;
constexpr int kDontAct = 16;
constexpr int kHorror = 25;
constexpr float kSacrificeFloor = 20.f;
constexpr float kGoalReach = 45.f;
constexpr int kQuestEtherSpent = 8;
constexpr int kQuestSkillsCast = 24;
constexpr int kCaptionSize = 14;
const engine::Vec2 kCaptionOffset(0.f, 50.f);

bool inArena() { return DataManager::getInstance()->BattleType == kBattleArena; }

int sideSkeletons(const BattleBoard& board, const Unit& unit) {
  return unit.currentSide == 2 ? board.counts.enemySkeletonCount : board.counts.ownSkeletonCount;
}

int sideMachines(const BattleBoard& board, const Unit& unit) {
  return unit.currentSide == 2 ? board.counts.enemyMachineCount : board.counts.ownMachineCount;
}

// Whether the caster's side can pay for the entry now. Outside the arena the enemy side pays no
// ether; it casts by lottery instead, one chance in cost + 1001 (a draw for every entry tested).
bool passesEtherTest(const BattleBoard& board, const Unit& unit, const SkillInfo& entry) {
  if (unit.homeSide == 2) {
    if (inArena()) return entry.etherCost <= board.ether.enemyEtherPool;
    return engine::Random::intInRange(-1000, entry.etherCost) == -1000;
  }
  return entry.etherCost <= board.ether.etherPool;
}

// The same test when the skill is due, which spends no draw: outside the arena the enemy always can.
bool canAfford(const BattleBoard& board, const Unit& unit, const SkillInfo& entry) {
  if (unit.homeSide == 2) return !inArena() || entry.etherCost <= board.ether.enemyEtherPool;
  return entry.etherCost <= board.ether.etherPool;
}

bool hasStatus(BattleBoard& board, Unit* unit, int type) { return board.isBuffCheckUnit(unit, type, false); }

void stopAndIdle(BattleBoard& board, Unit* unit) {
  unit->stopAllActions();
  board.toIdleAction(unit);
}

// Whether the entry may be used now on `target`, which the alchemist's attack and the goal-point
// skills replace.
bool isMacroEntryTaken(BattleBoard& board, Unit* unit, SkillInfo& entry, Unit*& target) {
  const int id = entry.skillId;
  if (id == kBasicAttack) {
    if (unit->classId == kAlchemist) {
      if (Unit* hurt = board.getTargetByCondition(unit, kNearestHurtAlly, 0)) target = hurt;
    }
    return target && target->isAlive;
  }
  if (id <= kLastPlainAction) return target != nullptr;

  // Ready once the charge has passed what is needed; the frame update charges an entry until it has,
  // so increments that land exactly on the need still get there.
  if (!target || !(entry.cooldownProgress > entry.cooldownNeeded)) return false;
  if (!passesEtherTest(board, *unit, entry)) return false;
  if (id == kSacrificeHeal) {
    if (board.getPerHPRateMe(unit, kSacrificeFloor)) return false;
    if (entry.appliedStatus == 0) return true;
  }
  if (id == kUnlockBox) {
    if (board.itemBoxes.empty()) return false;
    unit->goalPoint = board.getNearItemBox(unit->getPosition());
    target = unit;
    return true;
  }
  if (id == kGatherEther) {
    if (board.etherOrbs.empty()) return false;
    unit->goalPoint = board.getNearEtherPos(unit->getPosition());
    target = unit;
    return true;
  }
  if (entry.appliedStatus != 0 &&
      (board.isBuffCheckUnit(target, entry.appliedStatus, false) || target->classId > kLastStatusTarget)) {
    return false;
  }
  if (id == kRaiseSkeletons && sideSkeletons(board, *unit) > kSkeletonCap) return false;
  if (id == kBattleMachine && sideMachines(board, *unit) > kMachineCap) return false;
  return true;
}

// Pays for the skill, clears its cooldown, shows its name and starts its cast.
void startSkill(BattleBoard& board, Unit* unit, SkillInfo& entry) {
  const int cost = entry.etherCost;
  if (unit->homeSide == 1) {
    board.ether.etherPool -= cost;
    unit->etherSpent += cost;
    if (board.battleScene) {
      board.battleScene->updateQuestGoalValue(kQuestEtherSpent, cost);
      board.battleScene->updateQuestGoalValue(kQuestSkillsCast, 1);
    }
  } else if (unit->homeSide == 2 && inArena()) {
    board.ether.enemyEtherPool -= cost;
  }
  unit->decisionState = 3;
  entry.cooldownProgress = 0;
  board.showSkillNameSpeech(Unit::getSkillName(entry.skillId), unit->getPosition() + kCaptionOffset, kCaptionSize,
                            engine::Color3B::YELLOW);
  if (unit->actionCode == kWarpAttack) {
    board.toWarpAttack(unit, kWarpAttack);
  } else {
    board.toSkillAction(unit, unit->actionCode);
  }
}

}  // namespace

void BattleBoard::searchingTargetProcess(Unit* unit) {
  if (battleState != kBattleRunning || !unit || !unit->isExistUnit() || !unit->isAlive) return;
  unit->currentSkill = nullptr;
  // Entries are tested in macro order: the first one that finds a target and may be used wins.
  for (size_t i = 0; i < unit->battleMacro.size(); ++i) {
    SkillInfo* entry = unit->battleMacro[i].get();
    if (!entry->enabled || entry->targetCondition == 0 || entry->skillId == 0 ||
        entry->classRestriction == kGlobalRestriction) {
      continue;
    }
    Unit* target = getTargetByCondition(unit, entry->targetCondition, entry->targetParam);
    if (!isMacroEntryTaken(*this, unit, *entry, target)) continue;
    unit->currentSkill = entry;
    if (target && target->isExistUnit()) {
      unit->actionCode = entry->skillId;
      unit->target = target;
      unit->decisionState = 2;
    } else if (unit->actionState != 0) {
      stopAndIdle(*this, unit);
    }
    return;
  }
  if (unit->actionState != 0) stopAndIdle(*this, unit);
}

void BattleBoard::actionDoingProcess(Unit* unit) {
  if (battleState != kBattleRunning || !unit || !unit->isExistUnit() || !unit->isAlive) return;
  Unit* target = unit->target.get();
  SkillInfo* entry = unit->currentSkill;
  // A rebuilt macro takes the chosen entry with it; the unit then simply chooses again.
  if (!target || !target->isExistUnit() || !entry) {
    stopAndIdle(*this, unit);
    unit->decisionState = 1;
    return;
  }
  const int code = entry->skillId;
  const engine::Vec2 position = unit->getPosition();
  const bool mayWalk = unit->actionState == 0 && !hasStatus(*this, unit, kDontMove);

  if (code == kBasicAttack) {
    if (target->isAlive) {
      const float d = boardDistance(position, target->getPosition());
      const float charge = board_geometry::attackChargeThreshold(unit->classId, unit->getSpeedValue());
      if (d <= static_cast<float>(unit->attackRange) * board_geometry::kRangeStep && unit->chargeTimer >= charge &&
          !hasStatus(*this, unit, kDontAct) && !hasStatus(*this, unit, kHorror)) {
        unit->decisionState = 3;
        toAttackAction(unit, kBasicAttack);
        return;
      }
      if (mayWalk) toMoveAction(unit);
    }
  } else if (code == kUnlockBox || code == kGatherEther) {
    // These need no charge and no ether: the unit walks to its goal point and acts there.
    if (boardDistance(position, unit->goalPoint) < kGoalReach) {
      unit->decisionState = 3;
      entry->cooldownProgress = 0;
      toSkillAction(unit, code);
    } else if (mayWalk) {
      toMoveAction(unit);
    }
    return;
  } else if (code > kLastPlainAction) {
    const float d = target == unit ? 0.f : boardDistance(position, target->getPosition());
    const float charge = board_geometry::skillChargeThreshold(unit->getSpeedValue());
    // Later tests run only when the earlier ones pass: the area search may draw.
    if (canAfford(*this, *unit, *entry) && d <= getCurrentSkillRange(unit) && unit->chargeTimer >= charge &&
        skillSearchTarget(unit) && !hasStatus(*this, unit, kDontAct)) {
      startSkill(*this, unit, *entry);
      return;
    }
    if (mayWalk) toMoveAction(unit);
  }

  if (unit->target.get() && unit->target->isExistUnit()) {
    unit->decisionState = 1;
    return;
  }
  if (unit->actionState != 0) stopAndIdle(*this, unit);
  unit->decisionState = 1;
}
