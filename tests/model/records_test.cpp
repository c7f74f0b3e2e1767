/*
 * Checks the player records as plain values: the checked defaults are zero or empty, a copy shares
 * nothing with its source, and a move hands list storage over instead of copying it. The copy and
 * move tests both start from sampleUnit(), whose filled lists, name and equipment slot make a
 * shared or lost member show.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/player/Records.h"

namespace {

TEST(Records, NewRecordsAreEmpty) {
  const UnitDataInfo unit;
  EXPECT_EQ(unit.classId, 0);
  EXPECT_EQ(unit.unitId, 0);
  EXPECT_FALSE(unit.isAlive);
  for (int32_t level : unit.classLevels) EXPECT_EQ(level, 0);
  for (float bonus : unit.bonusStats) EXPECT_EQ(bonus, 0.f);
  EXPECT_TRUE(unit.learnedSkills.empty());
  EXPECT_TRUE(unit.buffs.empty());
  for (const ItemDataInfo& slot : unit.equipment) {
    EXPECT_EQ(slot.part, 0);
    EXPECT_EQ(slot.itemCode, 0);
    EXPECT_FALSE(slot.isNew);
  }
  const QuestDataInfo quest;
  EXPECT_EQ(quest.questProgress, 0.0);
}

UnitDataInfo sampleUnit() {
  UnitDataInfo unit;
  unit.classId = 7;
  unit.unitId = 10003;
  unit.learnedSkills = {70000, 71014};
  unit.activeSkills = {71014};
  unit.customName = "Kai";
  unit.equipment[2].part = 3;
  unit.equipment[2].attack = 120;
  unit.buffs = {{17, 30}, {3, 5}};
  return unit;
}

TEST(Records, CopiesAreDeep) {
  const UnitDataInfo original = sampleUnit();
  UnitDataInfo copy = original;
  copy.learnedSkills.push_back(71015);
  copy.customName += "!";
  copy.equipment[2].attack = 1;
  copy.buffs[0].buffSeconds = 1;

  EXPECT_EQ(original.learnedSkills.size(), 2u);
  EXPECT_EQ(original.customName, "Kai");
  EXPECT_EQ(original.equipment[2].attack, 120);
  EXPECT_EQ(original.buffs[0].buffSeconds, 30);
}

TEST(Records, MovesTakeTheListsOver) {
  UnitDataInfo source = sampleUnit();
  // Taken before the move; finding the same addresses in the target proves that no element was
  // copied.
  const int32_t* skills = source.learnedSkills.data();
  const BuffDataInfo* buffs = source.buffs.data();

  UnitDataInfo moved = std::move(source);
  EXPECT_EQ(moved.learnedSkills.data(), skills);
  EXPECT_EQ(moved.buffs.data(), buffs);
  // Compared by value, because a string this short may be stored inside the object and change
  // address when moved.
  EXPECT_EQ(moved.customName, "Kai");

  UnitDataInfo assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.learnedSkills.data(), skills);
  EXPECT_EQ(assigned.unitId, 10003);
}

}  // namespace
