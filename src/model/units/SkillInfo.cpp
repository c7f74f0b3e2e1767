/*
 * Builds a skill's record by copying its table row, and answers slot and class-lock questions
 * about it. The public constructor looks the row up once and passes it on, so all fields come from
 * the same row.
 */
#include "model/units/SkillInfo.h"

#include <algorithm>

#include "model/units/SkillTable.h"

namespace {

const SkillRow& rowFor(int id) {
  const SkillRow* row = findSkillRow(id);
  return row ? *row : defaultSkillRow();
}

}  // namespace

SkillInfo::SkillInfo(int id) : SkillInfo(id, rowFor(id)) {}

// Ether cost and cooldown are each copied twice: the live value may change in battle while the
// base keeps the table's number.
SkillInfo::SkillInfo(int id, const SkillRow& row)
    : enabled(false),
      classLocked(false),
      inherited(false),
      etherCost(row.etherCost),
      baseEtherCost(row.etherCost),
      skillId(id),
      learnLevel(row.learnLevel),
      skillClass(row.skillClass),
      skillCost(row.skillCost),
      damageKind(row.damageKind),
      classRestriction(row.classRestriction),
      appliedStatus(row.appliedStatus),
      orbPrice(row.orbPrice),
      crystalPrice(row.crystalPrice),
      targetCondition(row.targetCondition),
      targetParam(row.targetParam),
      range(row.range),
      damageMultiplier(row.damageMultiplier),
      cooldownProgress(0.f),
      cooldownNeeded(row.cooldown),
      baseCooldown(row.cooldown) {}

bool SkillInfo::hasTableRow(int id) { return findSkillRow(id) != nullptr; }

int SkillInfo::globalSkillSlot(int id) {
  // The index is the slot: 71055 is third in the list, so it gives 2.
  const auto* it = std::find(globalSkillIds.begin(), globalSkillIds.end(), id);
  return it == globalSkillIds.end() ? -1 : static_cast<int>(it - globalSkillIds.begin());
}

bool SkillInfo::isLockedForClass(int classId) const {
  switch (classRestriction) {
    case 0:  // any class
    case 4:  // global skill, cast by the side, never by its owner
      return false;
    case 1:
      return classId != skillClass;
    case 2:
      return classId != 2 && classId != 3;
    case 3:
      return classId != 21 && classId != 22;
    default:
      // An unknown restriction code locks the skill for every class.
      return true;
  }
}
