/*
 * Builds SkillInfo objects from bare ids and compares what they hold with values written out here.
 * expectRow checks a whole skill against one row, both for sample ids and for ids the table does
 * not know, while tableIds supplies the full id list to the tests that look for rules shared by
 * many rows. The remaining tests cover the questions answered from a row: which slot a global
 * skill has and whether a class is locked out. No fixture is needed, since a skill is complete
 * once constructed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/units/SkillInfo.h"

namespace {

// One row as the skill table lists it: id, class, learn level, skill cost, ether cost, damage kind,
// restriction, status, orb price, crystal price, target condition, param, range, multiplier, cooldown.
struct Row {
  // Rows are filled by position and these twelve values are all ints, so two swapped columns still
  // compile and show up only as failed comparisons.
  int id, skillClass, learnLevel, skillCost, etherCost, damageKind, restriction, status, orbPrice,
      crystalPrice, targetCondition, targetParam;
  float range, multiplier, cooldown;
};

void expectRow(const SkillInfo& s, const Row& r) {
  // EXPECT checks carry on after a failure, so one run reports all the wrong fields of a skill,
  // and the trace adds its id to each message.
  SCOPED_TRACE(r.id);
  EXPECT_FALSE(s.enabled);
  EXPECT_FALSE(s.classLocked);
  EXPECT_FALSE(s.inherited);
  EXPECT_EQ(s.skillId, r.id);
  EXPECT_EQ(s.skillClass, r.skillClass);
  EXPECT_EQ(s.learnLevel, r.learnLevel);
  EXPECT_EQ(s.skillCost, r.skillCost);
  EXPECT_EQ(s.etherCost, r.etherCost);
  // A row has one ether cost and one cooldown, but a skill holds each twice, as a live value and
  // as a base value. Both copies must start out equal to the row.
  EXPECT_EQ(s.baseEtherCost, r.etherCost);
  EXPECT_EQ(s.damageKind, r.damageKind);
  EXPECT_EQ(s.classRestriction, r.restriction);
  EXPECT_EQ(s.appliedStatus, r.status);
  EXPECT_EQ(s.orbPrice, r.orbPrice);
  EXPECT_EQ(s.crystalPrice, r.crystalPrice);
  EXPECT_EQ(s.targetCondition, r.targetCondition);
  EXPECT_EQ(s.targetParam, r.targetParam);
  EXPECT_EQ(s.range, r.range);
  // The comparison is exact, so the skill must hold the same single-precision number: a multiplier
  // kept as the double 0.33 would not equal 0.33f.
  EXPECT_EQ(s.damageMultiplier, r.multiplier);
  EXPECT_EQ(s.cooldownProgress, 0.f);
  EXPECT_EQ(s.cooldownNeeded, r.cooldown);
  EXPECT_EQ(s.baseCooldown, r.cooldown);
}

TEST(SkillInfoTable, SampleRowsOfEveryGroup) {
  const Row rows[] = {
      // basic attack
      {70000, 1, 0, 0, 0, 4, 0, 0, 0, 0, 1102, 0, -1.f, 1.f, 0.f},
      // class skills
      {71001, 1, 5, 1, 10, 4, 0, 0, 300, 36, 1102, 0, -1.f, 2.f, 3000.f},
      {71004, 3, 55, 2, 50, 2, 1, 0, 1440, 174, 1102, 0, 10.f, 0.33f, 7200.f},
      {71005, 4, 10, 1, 10, 0, 0, 0, 450, 54, 1104, 3, 10.f, 1.f, 4500.f},
      {71007, 4, 50, 2, 0, 5, 0, 0, 600, 72, 1102, 0, -1.f, 1.f, 300.f},
      {71009, 5, 5, 1, 0, 5, 0, 0, 300, 36, 1102, 0, -1.f, 1.f, 500.f},
      {71019, 8, 122, 8, 150, 1, 0, 0, 13200, 1600, 1101, 0, 10.f, 2.f, 16500.f},
      {71031, 12, 65, 8, 50, 5, 0, 22, 8400, 1080, 1105, 0, -1.f, 1.f, 10500.f},
      {71045, 17, 55, 14, 220, 5, 0, 17, 13440, 1629, 1107, 17, 5.f, 1.f, 9600.f},
      {71049, 18, 132, 15, 160, 5, 0, 26, 11200, 1357, 1107, 26, 5.f, 1.f, 2000.f},
      {71057, 21, 45, 5, 60, 0, 3, 0, 11250, 1363, 1102, 0, 8.f, 2.5f, 7500.f},
      {71060, 22, 85, 5, 40, 0, 1, 0, 3450, 418, 1104, 10, 24.f, 1.f, 6900.f},
      {71067, 24, 345, 20, 250, 5, 0, 17, 40200, 4870, 1102, 0, 3000.f, 1.f, 9750.f},
      // global skills
      {71052, 19, 255, 20, 620, 0, 4, 0, 22020, 2669, 1102, 0, -1.f, 1.f, 31500.f},
      {71056, 20, 325, 30, 750, 1, 4, 0, 97296, 11790, 1102, 0, -1.f, 6.5f, 40250.f},
      {71064, 23, 255, 20, 750, 1, 4, 0, 86500, 10375, 1102, 0, 3000.f, 1.f, 31500.f},
      {71068, 25, 132, 20, 650, 1, 4, 0, 63180, 7658, 1102, 0, -1.f, 2.8f, 23625.f},
      {71070, 25, 385, 25, 900, 1, 4, 0, 364800, 42000, 1102, 0, -1.f, 12.5f, 43750.f},
      // monster skills
      {71071, 1, 1, 0, 50, 5, 0, 6, 0, 0, 1102, 0, -1.f, 1.f, 5000.f},
      {71075, 1, 1, 0, 80, 5, 0, 16, 0, 0, 1102, 0, -1.f, 1.f, 50000.f},
      {71077, 1, 1, 0, 200, 1, 0, 18, 0, 0, 1102, 0, 3.f, 1.f, 5000.f},
      {71083, 1, 1, 0, 2000, 1, 0, 0, 0, 0, 1105, 0, -1.f, 1.f, 5000.f},
      {71084, 1, 1, 0, 1000, 5, 0, 0, 0, 0, 1105, 0, -1.f, 1.f, 5000.f},
  };
  for (const Row& r : rows) expectRow(SkillInfo(r.id), r);
}

TEST(SkillInfoTable, IdsWithoutARowGetTheDefaultRowAndKeepTheirId) {
  // Mostly neighbours of valid ids: 70001 follows the basic attack, 71000 and 71085 lie just
  // outside the block 71001 to 71084, and -71001 is a valid id with its sign turned.
  for (int id : {71085, 71100, 73001, 73045, 70001, 71000, 69999, 0, -1, -71001}) {
    expectRow(SkillInfo(id), {id, 1, 0, 0, 0, 5, 0, 0, 0, 0, 1102, 0, -1.f, 1.f, 500.f});
    // The default row looks like a usable skill, so hasTableRow is what tells an unknown id from a
    // listed one.
    EXPECT_FALSE(SkillInfo::hasTableRow(id)) << id;
  }
}

// Gives 85 ids, 70000 and then 71001 to 71084, in ascending order. The global skill test relies on
// that order when it compares its findings with the slots.
std::vector<int> tableIds() {
  std::vector<int> ids = {70000};
  for (int id = 71001; id <= 71084; ++id) ids.push_back(id);
  return ids;
}

TEST(SkillInfoTable, EveryRowStartsWithItsLiveFieldsFromTheTable) {
  for (int id : tableIds()) {
    const SkillInfo s(id);
    SCOPED_TRACE(id);
    EXPECT_TRUE(SkillInfo::hasTableRow(id));
    EXPECT_EQ(s.skillId, id);
    EXPECT_EQ(s.etherCost, s.baseEtherCost);
    EXPECT_EQ(s.cooldownNeeded, s.baseCooldown);
    EXPECT_EQ(s.cooldownProgress, 0.f);
    EXPECT_FALSE(s.enabled || s.classLocked || s.inherited);
  }
}

TEST(SkillInfoTable, MonsterSkillsAreFreeAndLearnedAtLevelOne) {
  for (int id = 71071; id <= 71084; ++id) {
    const SkillInfo s(id);
    SCOPED_TRACE(id);
    EXPECT_EQ(s.orbPrice, 0);
    EXPECT_EQ(s.crystalPrice, 0);
    EXPECT_EQ(s.skillCost, 0);
    EXPECT_EQ(s.learnLevel, 1);
    EXPECT_EQ(s.skillClass, 1);
  }
}

TEST(SkillInfoGlobal, TheGlobalRowsAreTheEightSlotsInOrder) {
  std::vector<int> globalRows;
  for (int id : tableIds()) {
    if (SkillInfo(id).isGlobalSkill()) globalRows.push_back(id);
  }
  const std::vector<int> slots(SkillInfo::globalSkillIds.begin(), SkillInfo::globalSkillIds.end());
  // Rows that call themselves global are collected by scanning the table, so a global row missing
  // from globalSkillIds fails here, as does a listed id whose row is not global.
  EXPECT_EQ(globalRows, slots);
  EXPECT_EQ(slots, (std::vector<int>{71052, 71054, 71055, 71056, 71064, 71068, 71069, 71070}));
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(SkillInfo::globalSkillSlot(SkillInfo::globalSkillIds[slot]), slot);
  }
  // 71053 lies between two global ids but is a class skill, so a slot cannot be worked out from an
  // id range.
  for (int id : {70000, 71053, 71071, 71085, 0}) EXPECT_EQ(SkillInfo::globalSkillSlot(id), -1) << id;
}

TEST(SkillInfoLock, ClassRestrictionRule) {
  struct Case {
    int skillId;
    int classId;
    bool locked;
  };
  // Restriction 0 ignores the skill's own class: 71001 belongs to class 1 and is still open to
  // classes 25 and 87. Restriction 1 compares with that class, so 71060 of class 22 is closed to
  // class 21.
  const Case cases[] = {
      {70000, 7, false},                                        // restriction 0
      {71002, 2, false}, {71002, 3, false}, {71002, 1, true},   // restriction 2: classes 2 and 3
      {71002, 4, true},  {71002, 21, true},
      {71057, 21, false}, {71057, 22, false}, {71057, 20, true},  // restriction 3: 21 and 22
      {71057, 2, true},
      {71003, 3, false}, {71003, 2, true}, {71003, 4, true},    // restriction 1: its own class
      {71060, 22, false}, {71060, 21, true},
      {71001, 25, false}, {71001, 87, false},                   // restriction 0, any class
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillInfo(c.skillId).isLockedForClass(c.classId), c.locked)
        << c.skillId << " on class " << c.classId;
  }
}

TEST(SkillInfoLock, GlobalSkillsAreNeverLocked) {
  for (int id : SkillInfo::globalSkillIds) {
    for (int classId = 0; classId <= 94; ++classId) {
      EXPECT_FALSE(SkillInfo(id).isLockedForClass(classId)) << id << " on class " << classId;
    }
  }
}

TEST(SkillInfoLock, AnUnknownRestrictionLocks) {
  SkillInfo s(71001);
  // Class 1 is the skill's own class and was allowed under restriction 0, so the lock comes from
  // the unknown value alone.
  s.classRestriction = 7;
  EXPECT_TRUE(s.isLockedForClass(1));
}

}  // namespace
