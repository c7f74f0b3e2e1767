/*
 * Checks the values a Unit holds straight after creation and the conditions isExistUnit sets on a
 * unit. Each test changes fields of one unit step by step, so the order of the lines matters: an
 * expectation relies on what was set above it.
 */
#include <gtest/gtest.h>

#include "unit_test_support.h"

namespace {

using UnitFieldsTest = model_test::UnitTest;

TEST_F(UnitFieldsTest, FreshUnitDefaults) {
  auto unit = engine::create<Unit>();
  EXPECT_EQ(unit->attack, 1.0);
  EXPECT_EQ(unit->baseAttack, 1.0);
  EXPECT_EQ(unit->maxExp, 100.0);
  EXPECT_EQ(unit->skillCapacity, 80);
  EXPECT_EQ(unit->conditionLife, 10);
  EXPECT_EQ(unit->conditionTimer, 600);
  EXPECT_EQ(unit->bossPhase, 1);
  EXPECT_EQ(unit->decisionState, 1);
  EXPECT_EQ(unit->critical, 1);
  EXPECT_EQ(unit->starCount, 1);
  EXPECT_EQ(unit->classValue, 0);
  EXPECT_EQ(unit->speed, 8);
  EXPECT_EQ(unit->facing, -1);
  EXPECT_EQ(unit->chargeTimer, 30.f);
  EXPECT_TRUE(unit->isAlive);
  EXPECT_TRUE(unit->canAct);
  EXPECT_TRUE(unit->isSimple);
  EXPECT_FALSE(unit->deathHandled);
  EXPECT_FALSE(unit->justRevived);
  EXPECT_EQ(unit->learnedSkills, (std::vector<int32_t>{70000}));
  EXPECT_EQ(unit->inheritedSkills, (std::vector<int32_t>{70000}));
  EXPECT_TRUE(unit->battleMacro.empty());
  EXPECT_EQ(unit->getEquipItemCount(), 0);

  // The class id goes in before the computation, which then replaces the initial capacity of 80.
  unit->classId = 1;
  unit->setUnitBattleStat(false);
  EXPECT_EQ(unit->skillCapacity, 30) << "the first computation sets the capacity";
}

TEST_F(UnitFieldsTest, BattleGuard) {
  auto unit = makeUnit(1);
  EXPECT_FALSE(unit->isExistUnit()) << "not yet on the board";
  putOnBoard(*unit);
  EXPECT_TRUE(unit->isExistUnit());

  unit->unitId = -1;
  EXPECT_FALSE(unit->isExistUnit());
  // Back to a valid id, so that the class id alone decides the checks below; 0 passes, as the
  // check with class 1000 shows.
  unit->unitId = 0;
  // 0 and 1001 lie just outside the accepted class ids.
  for (int classId : {0, 1001}) {
    unit->classId = classId;
    EXPECT_FALSE(unit->isExistUnit()) << classId;
  }
  unit->classId = 1000;
  EXPECT_TRUE(unit->isExistUnit());
  unit->isJoined = false;
  EXPECT_FALSE(unit->isExistUnit());
}

}  // namespace
