// The level-up purchase: the price of the step at the unit's level and rank, paid in gold only when
// the gold covers it, the levels stored and the quest goal they move.
#include "game/units/LevelUp.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

using LevelUpTest = UnitOpsTest;

TEST_F(LevelUpTest, EachStepIsPaidLevelledStoredAndCounted) {
  for (const int step : {1, 10, 100}) {
    SCOPED_TRACE(step);
    engine::RefPtr<Unit> unit = fighter(0);
    const int level = unit->level;
    const double price = Unit::getLevelUpgadeCost(level, unit->classRank, step);
    EXPECT_DOUBLE_EQ(game::levelUpPrice(*unit, step), price);
    user->setGold(price + 7);

    const game::LevelUpResult bought = game::buyLevelUps(*user, *unit, step);
    ASSERT_TRUE(bought.done());
    EXPECT_EQ(bought.levels, step);
    EXPECT_DOUBLE_EQ(bought.paid, price);
    EXPECT_DOUBLE_EQ(user->getGold(), 7);
    EXPECT_EQ(unit->level, level + step);
    EXPECT_EQ(unit->pendingLevelUps, step);
    EXPECT_EQ(stored(*unit).level, level + step);
    EXPECT_EQ(stored(*unit).classLevels, unit->classLevels);
    EXPECT_EQ(stored(*unit).bonusStats, unit->bonusStats);
    ASSERT_EQ(bought.goals.size(), 1u);
    EXPECT_EQ(bought.goals[0].goal, game::goal::kLevelsGained);
    EXPECT_DOUBLE_EQ(bought.goals[0].amount, step);
    // Reported to the screen's quests as it is bought.
    ASSERT_FALSE(screen.goals.empty());
    EXPECT_EQ(screen.goals.back(), std::make_pair(game::goal::kLevelsGained, static_cast<double>(step)));
  }
}

TEST_F(LevelUpTest, GoldShortOfTheWholeStepBuysNothing) {
  engine::RefPtr<Unit> unit = fighter(1);
  const int level = unit->level;
  const UnitDataInfo before = stored(*unit);
  const double tenLevels = game::levelUpPrice(*unit, 10);
  // Enough for one level, not for ten.
  ASSERT_GT(tenLevels - 1, game::levelUpPrice(*unit, 1));
  user->setGold(tenLevels - 1);

  const game::LevelUpResult bought = game::buyLevelUps(*user, *unit, 10);
  EXPECT_EQ(bought.refusal, game::Refusal::kShortOfGold);
  EXPECT_EQ(bought.levels, 0);
  EXPECT_TRUE(bought.goals.empty());
  EXPECT_TRUE(screen.goals.empty());
  EXPECT_DOUBLE_EQ(user->getGold(), tenLevels - 1);
  EXPECT_EQ(unit->level, level);
  EXPECT_EQ(unit->pendingLevelUps, 0);
  EXPECT_EQ(stored(*unit).level, before.level);
}

}  // namespace
}  // namespace game_units_test
