// A stored unit through a live unit and back into the player state's record.
#include <gtest/gtest.h>

#include "model/units/Unit.h"
#include "userdata_test_support.h"

namespace {

using UnitRoundTripTest = userdata_test::UserDataTest;

constexpr int32_t kUnitId = 10042;

// The lists are already in the form the live unit rebuilds: the class table's skills, the active
// skills in macro order, and the passive 73006 that the accessory in slot 3 carries. Change one
// without its source and the whole-record comparison below fails.
UnitDataInfo storedWarrior() {
  UnitDataInfo record;
  record.isAlive = true;
  record.isJoined = true;
  record.classId = 6;
  record.level = 57;
  record.unitId = kUnitId;
  record.grade = 3;
  record.rebirthCount = 1;
  record.classChangeCount = 4;
  record.conditionLife = 9;
  record.conditionTimer = 412;
  record.bonusStats = {640.5f, 105.25f, 0, 0, 0, 6.5f, 0, 0, 0, 0};
  record.bestDps = 3456.5;
  record.totalKills = 812;
  record.exp = 1234;
  record.classLevels[0] = 20;
  record.classLevels[5] = 57;
  record.classSkills = {71012, 71013};
  record.learnedSkills = {70000, 71012, 71013};
  record.inheritedSkills = {70000, 71001};
  record.activeSkills = {71012, 71001, 70000};
  record.passiveSkills = {73006};
  record.customName = "Väinö";
  record.equipment[0] = ItemDataInfo{false, 12003, 1, 0, 2, 190, 17900, 0, {3, 0, 3, 0}, 0, 0, 0};
  record.equipment[2] = ItemDataInfo{true, 32006, 3, 1, 2, 202, 0, 379, {}, 0, 0, 0};
  record.equipment[3] = ItemDataInfo{false, 41025, 4, 0, 1, 50, 0, 0, {}, 0, 0, 73006};
  return record;
}

TEST_F(UnitRoundTripTest, StoredUnitComesBackAsItWent) {
  UserData& player = *UserData::getInstance();
  const UnitDataInfo stored = storedWarrior();
  // The record goes into the player's list before the live unit is saved, and the lookup by unit
  // id below reads the saved state.
  player.unitList.push_back(stored);

  engine::RefPtr<Unit> unit = engine::create<Unit>(stored.classId, 1, stored.unitId, engine::Vec2(), stored.level, true);
  unit->setUnitDataInfo(stored);
  player.saveCurrentUnit(unit);
  // This is a copy, so the second save cannot alter what it is compared with.
  const UnitDataInfo back = player.getUnitInfoByUnitID(kUnitId);

  // What the board keeps (hit points, life, statuses) comes from the live unit.
  UnitDataInfo expected = stored;
  // The stored record leaves hit points at their default, while the live unit was filled to its
  // maximum and saves that.
  expected.hp = unit->maxHp;
  EXPECT_EQ(back, expected);

  // And a second trip changes nothing.
  engine::RefPtr<Unit> again = engine::create<Unit>(back.classId, 1, back.unitId, engine::Vec2(), back.level, true);
  again->setUnitDataInfo(back);
  player.saveCurrentUnit(again);
  EXPECT_EQ(player.getUnitInfoByUnitID(kUnitId), back);
  EXPECT_EQ(again->maxHp, unit->maxHp);
}

TEST_F(UnitRoundTripTest, WhatTheLiveUnitRebuildsReplacesTheStoredLists) {
  UserData& player = *UserData::getInstance();
  UnitDataInfo stored = storedWarrior();
  // The stored class skills and passives are wrong on purpose, so a plain copy would show up in
  // the checks below.
  stored.classSkills = {71099};
  stored.passiveSkills = {73040};
  stored.activeSkills = {70000, 71001, 71012, 71003};  // out of macro order, and 71003 is a scout's
  // The skill is also learned, so that it gets a macro entry. That way it is the class lock, not a
  // missing entry, that takes it off the active list.
  stored.learnedSkills.push_back(71003);
  stored.equipment[1] = ItemDataInfo{false, 22001, 2, 0, 2, -5, 100, 0, {}, 0, 0, 0};  // damaged
  player.unitList.push_back(stored);

  engine::RefPtr<Unit> unit = engine::create<Unit>(stored.classId, 1, stored.unitId, engine::Vec2(), stored.level, true);
  unit->setUnitDataInfo(stored);
  player.saveCurrentUnit(unit);
  const UnitDataInfo back = player.getUnitInfoByUnitID(kUnitId);
  EXPECT_EQ(back.classSkills, (std::vector<int32_t>{71012, 71013}));
  EXPECT_EQ(back.passiveSkills, std::vector<int32_t>{73006}) << "the worn accessory's passive";
  EXPECT_EQ(back.activeSkills, (std::vector<int32_t>{71012, 71001, 70000})) << "macro order, locked skill off";
  EXPECT_EQ(back.equipment[1], ItemDataInfo{}) << "a damaged item is no item";
  // The lock affects only the active list: 71003 is still learned after the trip.
  EXPECT_EQ(back.learnedSkills, stored.learnedSkills);
}

}  // namespace
