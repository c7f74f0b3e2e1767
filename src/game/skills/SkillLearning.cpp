/*
 * Checks whether a unit can learn a skill, takes the price and enters the skill in the unit's
 * lists and battle macro. learnSkill asks learnSkillRefusal first and changes nothing on a
 * refusal; once past it, it pays, records the id, builds the macro entry and stores the unit. The
 * rule for switching an entry on lives in macroHasRoom, which switchesOn feeds with totals counted
 * from the unit's macro.
 */
#include "game/skills/SkillLearning.h"

#include <algorithm>

#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr int kMostOn = 11;

double priceOf(const SkillInfo& skill, bool withCrystals) { return withCrystals ? skill.crystalPrice : skill.orbPrice; }

// A new entry is on when it is not barred to the class and the entries on leave room for it.
bool switchesOn(const Unit& unit, const SkillInfo& entry) {
  int onCount = 0;
  int onCost = 0;
  for (const auto& other : unit.battleMacro) {
    // The new entry is already in the macro when this runs, so it is skipped by address; its own
    // cost is added by macroHasRoom instead.
    if (!other || !other->enabled || other.get() == &entry) continue;
    ++onCount;
    onCost += other->skillCost;
  }
  return !entry.classLocked && macroHasRoom(onCost, onCount, entry.skillCost, unit.skillCapacity);
}

bool listed(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool knows(const Unit& unit, int32_t id) { return listed(unit.learnedSkills, id) || listed(unit.inheritedSkills, id); }

}  // namespace

// Both limits must hold. With 10 entries on costing 40, a 5-point skill fits a capacity of 45 (45
// <= 45, 10 < 11), but with 11 on nothing fits, whatever the points left.
bool macroHasRoom(int onCost, int onCount, int pointCost, int capacity) {
  return onCost + pointCost <= capacity && onCount < kMostOn;
}

std::vector<int32_t> learnableSkills(const Unit& unit) {
  std::vector<int32_t> learnable;
  for (int32_t id : unit.classSkills) {
    if (!knows(unit, id)) learnable.push_back(id);
  }
  return learnable;
}

bool classLevelAllows(const Unit& unit, int skillId) {
  return unit.getCurrentClassLevel() >= SkillInfo(skillId).learnLevel;
}

Refusal learnSkillRefusal(const UserData& user, const Unit& unit, int skillId, bool withCrystals) {
  // Tested first, because the checks below build a SkillInfo from the id and read its level and
  // price.
  if (!SkillInfo::hasTableRow(skillId)) return Refusal::kNoUnit;
  if (knows(unit, skillId)) return Refusal::kAlreadyKnown;
  if (!classLevelAllows(unit, skillId)) return Refusal::kBelowClassLevel;
  const double held = withCrystals ? user.getCrystal() : user.getOrbs();
  // Holding exactly the price is enough.
  if (held < priceOf(SkillInfo(skillId), withCrystals)) {
    return withCrystals ? Refusal::kShortOfCrystals : Refusal::kShortOfOrbs;
  }
  return Refusal::kNone;
}

SkillLearning learnSkill(UserData& user, Unit& unit, int skillId, bool withCrystals) {
  SkillLearning learning;
  learning.refusal = learnSkillRefusal(user, unit, skillId, withCrystals);
  if (!learning.done()) return learning;
  learning.paid = priceOf(SkillInfo(skillId), withCrystals);
  if (withCrystals) {
    user.addCrystal(-learning.paid);
  } else {
    user.addOrbs(-learning.paid);
  }
  unit.learnedSkills.push_back(skillId);
  // A crystal purchase puts the id in both lists, an orb purchase in learnedSkills alone; knows
  // accepts either list.
  if (withCrystals) unit.inheritedSkills.push_back(skillId);
  SkillInfo* entry = unit.addBattleMacroEntry(skillId);
  entry->inherited = withCrystals;
  unit.checkClassOnlySkill(entry);
  // Decided after checkClassOnlySkill, since switchesOn reads the entry's classLocked.
  entry->enabled = switchesOn(unit, *entry);
  learning.switchedOn = entry->enabled;
  unit.sortBattleMacro();
  unit.saveActiveSkillList();
  std::stable_sort(unit.learnedSkills.begin(), unit.learnedSkills.end(), Unit::sortSkillIndex);
  // Stored last, so that the record is taken from the unit with its new skill, macro entry and
  // sorted lists.
  user.saveCurrentUnit(&unit);
  learning.goals.push_back({goal::kSkillsLearned, 1});
  reportGoals(user, learning);
  return learning;
}

}  // namespace game
