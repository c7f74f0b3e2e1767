// Fielding a unit and taking it off: at most eight fight at once; a unit taken off parks out of sight
// and comes back to the point it stood at, deciding afresh what to do.
#include "battle/BattleBoard.h"
#include "game/units/Fielding.h"
#include "game/units/NewUnit.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

class FieldingTest : public UnitOpsTest {
 protected:
  void SetUp() override {
    UnitOpsTest::SetUp();
    board = engine::create<BattleBoard>();
    ASSERT_NE(board, nullptr);
    while (board->getJoinedUnitCount() < game::kJoinLimit) {
      ASSERT_TRUE(game::addNewUnit(*user, *board, 1, 0, "j", 0, false).done());
    }
    const game::NewUnitResult ninth = game::addNewUnit(*user, *board, 2, 0, "ninth", 0, false);
    ASSERT_TRUE(ninth.done() && ninth.benched);
    benched = ninth.unit;
    for (Unit* unit : board->units.raw()) {
      if (unit->isJoined) fielded = unit;
    }
    ASSERT_NE(fielded, nullptr);
  }

  engine::RefPtr<BattleBoard> board;
  engine::RefPtr<Unit> benched;
  Unit* fielded = nullptr;
};

TEST_F(FieldingTest, ANinthUnitIsRefusedUntilAPlaceIsFree) {
  EXPECT_EQ(game::fieldUnit(board.get(), *benched, true).refusal, game::Refusal::kFieldFull);
  EXPECT_FALSE(benched->isJoined);

  const engine::Vec2 stood(120, 340);
  fielded->setPosition(stood);
  EXPECT_TRUE(game::fieldUnit(board.get(), *fielded, false).done());
  EXPECT_FALSE(fielded->isJoined);
  EXPECT_FLOAT_EQ(fielded->getPositionY(), -10000);
  EXPECT_EQ(fielded->goalPoint, stood);
  EXPECT_EQ(board->getJoinedUnitCount(), game::kJoinLimit - 1);

  EXPECT_TRUE(game::fieldUnit(board.get(), *benched, true).done());
  EXPECT_TRUE(benched->isJoined);
  EXPECT_EQ(benched->decisionState, 1);
  EXPECT_EQ(benched->actionState, 0);
  // Full again: the unit taken off cannot come back, but a fielded one can always leave.
  EXPECT_EQ(game::fieldUnit(board.get(), *fielded, true).refusal, game::Refusal::kFieldFull);
  EXPECT_TRUE(game::fieldUnit(board.get(), *benched, false).done());
  EXPECT_TRUE(game::fieldUnit(board.get(), *fielded, true).done());
  EXPECT_EQ(fielded->getPosition(), stood);
}

TEST_F(FieldingTest, AskingForWhatIsAlreadySoChangesNothing) {
  const engine::Vec2 at(55, 66);
  fielded->setPosition(at);
  fielded->goalPoint = engine::Vec2(1, 2);
  EXPECT_TRUE(game::fieldUnit(board.get(), *benched, false).done());
  EXPECT_TRUE(game::fieldUnit(nullptr, *fielded, true).done());  // without a board there is no limit
  EXPECT_EQ(fielded->getPosition(), at);
  EXPECT_EQ(fielded->goalPoint, engine::Vec2(1, 2));
}

}  // namespace
}  // namespace game_units_test
