// Building a board for a stage battle of the new game.
#include "battle_fixture.h"

namespace battle_test {
namespace {

using BoardSetupTest = BattleTest;

TEST_F(BoardSetupTest, BuildsABoardForTheNewGamesStageBattle) {
  ASSERT_NE(startBattle(), nullptr);
  EXPECT_EQ(board->battleState, kBattleRunning);
  EXPECT_EQ(board->battleScene, &screen);
  frames(2);
}

}  // namespace
}  // namespace battle_test
