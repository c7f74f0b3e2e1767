// Rebirth: from level 100, the crystals paid, the unit back to level 1 with its inherited skills,
// the rebirths counted and the game saved at once; below level 100 nothing changes.
#include "game/units/Rebirth.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

using RebirthTest = UnitOpsTest;

TEST_F(RebirthTest, FromLevel100TheUnitStartsAgainAndTheCrystalsArePaid) {
  engine::RefPtr<Unit> unit = fighter(0);
  // setLevelUp() takes the number of levels to add, not the level to reach, hence the difference.
  unit->setLevelUp(game::kRebirthLevel - unit->level);
  ASSERT_EQ(unit->level, game::kRebirthLevel);
  // Without a learned skill put in first, the check below that the list is empty after the rebirth
  // could pass for no reason.
  unit->learnedSkills.push_back(70000);
  unit->inheritedSkills.push_back(70000);
  const double crystals = user->getCrystal();
  // The worth is worked out and copied before the rebirth, while the unit still has its full
  // level, to compare with what is paid.
  unit->processExchangeCrystalValue();
  const double worth = unit->crystalValue;
  ASSERT_GT(worth, 0);
  const int rebirths = unit->rebirthCount;

  const game::RebirthResult reborn = game::rebirthUnit(*user, *unit);
  ASSERT_TRUE(reborn.done());
  EXPECT_DOUBLE_EQ(reborn.crystalsPaid, worth);
  EXPECT_DOUBLE_EQ(user->getCrystal(), crystals + worth);
  EXPECT_EQ(unit->level, 1);
  EXPECT_TRUE(unit->learnedSkills.empty());
  EXPECT_EQ(unit->rebirthCount, rebirths + 1);
  EXPECT_EQ(stored(*unit).level, 1);
  EXPECT_EQ(stored(*unit).rebirthCount, rebirths + 1);
  // This counter belongs to the player and starts at 0 in a new game, while the unit carries its
  // own rebirthCount.
  EXPECT_EQ(user->rebirthCounter, 1);
  ASSERT_EQ(reborn.goals.size(), 1u);
  EXPECT_EQ(reborn.goals[0].goal, game::goal::kRebirths);
  EXPECT_DOUBLE_EQ(reborn.goals[0].amount, 1);
  // The whole list is compared, so a second report or one for another goal would fail. The levels
  // added above leave no entry because they were not bought through buyLevelUps().
  EXPECT_EQ(screen.goals, (std::vector<std::pair<int, double>>{{game::goal::kRebirths, 1}}));

  const SaveContent saved = reloaded();
  EXPECT_DOUBLE_EQ(saved.crystals, user->getCrystal());
  EXPECT_EQ(saved.unitList.front().rebirthCount, rebirths + 1);
  EXPECT_EQ(saved.unitList.front().level, 1);
}

TEST_F(RebirthTest, BelowLevel100NothingChanges) {
  engine::RefPtr<Unit> unit = fighter(0);
  // One level short of the limit: a unit at level 1 gains 98 and stands at 99.
  unit->setLevelUp(game::kRebirthLevel - 1 - unit->level);
  const double crystals = user->getCrystal();
  EXPECT_EQ(game::rebirthRefusal(*unit), game::Refusal::kBelowLevel100);
  const game::RebirthResult reborn = game::rebirthUnit(*user, *unit);
  EXPECT_EQ(reborn.refusal, game::Refusal::kBelowLevel100);
  EXPECT_EQ(unit->level, game::kRebirthLevel - 1);
  EXPECT_DOUBLE_EQ(user->getCrystal(), crystals);
  EXPECT_EQ(user->rebirthCounter, 0);
  EXPECT_TRUE(reborn.goals.empty());
  EXPECT_TRUE(screen.goals.empty());
}

}  // namespace
}  // namespace game_units_test
