// Who owns a global skill on a side, who casts it, and who is credited with what it does. A unit
// owns a global skill while the skill stands switched on in its battle macro.
#include <cmath>
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr int kLastCasterClass = 33;  // player classes and the two machines play the cast

bool isTowerOrMine(const Unit& unit) { return unit.classId >= 92 && unit.classId <= 94; }

// Matching switched-on entries of the unit's macro (a macro holds a skill once).
int enabledEntries(const Unit& unit, int skillId) {
  int count = 0;
  for (const auto& entry : unit.battleMacro) {
    if (entry && entry->enabled && entry->skillId == skillId) ++count;
  }
  return count;
}

bool isOwner(const Unit& unit, int side, int skillId) {
  return unit.isExistUnit() && unit.isAlive && unit.homeSide == side && !isTowerOrMine(unit) &&
         enabledEntries(unit, skillId) > 0;
}

}  // namespace

void BattleBoard::toGlobalSkillAction(int side, int skillId) {
  // The casts start actions only, but a copy keeps the walk safe whatever they do to the list.
  const std::vector<engine::RefPtr<Unit>> casters(units.begin(), units.end());
  for (const auto& unit : casters) {
    if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide != side || unit->classId > kLastCasterClass) {
      continue;
    }
    for (size_t i = 0; i < unit->battleMacro.size(); ++i) {
      const SkillInfo* entry = unit->battleMacro[i].get();
      if (!entry || !entry->enabled || entry->skillId != skillId) continue;
      // Every caster books the whole cost, although the pool paid it once.
      unit->etherSpent += static_cast<double>(entry->etherCost);
      toSkillAction(unit.get(), skillId);
    }
  }
}

Unit* BattleBoard::getHaveGlobalSkillUnit(int side, int skillId) {
  Unit* best = nullptr;
  double bestValue = 0;  // a value of 0 or less never wins; of equals the earlier unit does
  for (Unit* unit : units) {
    if (!isOwner(*unit, side, skillId)) continue;
    const double value = unit->getAttackDamageValue(skillId);
    if (value > bestValue) {
      bestValue = value;
      best = unit;
    }
  }
  return best;
}

int BattleBoard::getHaveGlobalSkillUnitCount(int side, int skillId) {
  int count = 0;
  for (Unit* unit : units) {
    if (isOwner(*unit, side, skillId)) count += enabledEntries(*unit, skillId);
  }
  return count;
}

void BattleBoard::setHavingGlobalSkillUnitToDPS(int side, int skillId, double amount) {
  for (Unit* unit : units) {
    if (!isOwner(*unit, side, skillId)) continue;
    // Each owner is credited with the whole amount; nothing is shared out.
    for (int i = enabledEntries(*unit, skillId); i > 0; --i) {
      unit->setDpsDamageValue(amount);
      teamDamage.teamSecondDamage += amount;
    }
  }
}

void BattleBoard::setHavingGlobalSkillUnitToHeal(int side, int skillId, double amount) {
  for (Unit* unit : units) {
    if (!isOwner(*unit, side, skillId)) continue;
    for (int i = enabledEntries(*unit, skillId); i > 0; --i) unit->healingDone += std::fabs(amount);
  }
}
