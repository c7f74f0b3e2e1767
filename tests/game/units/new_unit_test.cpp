// A new unit from a class card: the card (never a free starting card) and the price paid, the unit
// made level 1, joined while fewer than eight are, in the roster and saved; refused without the
// card, the orbs or room in the roster, with nothing paid.
#include "battle/BattleBoard.h"
#include "game/units/ClassCards.h"
#include "game/units/NewUnit.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

// Each test gets one board from SetUp(), next to the player state of the base fixture. freshGame()
// replaces only that player state, so in a test that loops over cases the same board stays in use
// from one case to the next.
class NewUnitTest : public UnitOpsTest {
 protected:
  void SetUp() override {
    UnitOpsTest::SetUp();
    board = engine::create<BattleBoard>();
    ASSERT_NE(board, nullptr);
  }
  void holdCards(int classId, int grade, int count) {
    // Classes count from 1 and grades from 0, so holdCards(7, 3, 2) writes row 6, column 3.
    // Nothing checks the range here; a caller with a doubtful class or grade has to ask
    // isCardInTable() first.
    user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] = count;
  }
  int cards(int classId, int grade) const {
    return user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
  }

  engine::RefPtr<BattleBoard> board;
};

TEST_F(NewUnitTest, ACardAndThePriceMakeALevelOneUnitInTheRosterAndTheSave) {
  // Two cards and 900 orbs leave a remainder of both: one card, and 900 - 400 = 500 orbs. A
  // payment that emptied either would show.
  holdCards(7, 3, 2);
  user->setOrbs(900);
  const size_t roster = user->unitList.size();

  const game::NewUnitResult added = game::addNewUnit(*user, *board, 7, 3, "Aster", 400, false);
  ASSERT_TRUE(added.done());
  ASSERT_NE(added.unit, nullptr);
  EXPECT_FALSE(added.benched);
  EXPECT_EQ(added.unit->classId, 7);
  EXPECT_EQ(added.unit->grade, 3);
  EXPECT_EQ(added.unit->level, 1);
  EXPECT_EQ(added.unit->customName, "Aster");
  EXPECT_TRUE(added.unit->isJoined);
  EXPECT_DOUBLE_EQ(user->getOrbs(), 500);
  EXPECT_EQ(cards(7, 3), 1);
  ASSERT_EQ(user->unitList.size(), roster + 1);
  EXPECT_EQ(user->unitList.back().unitId, added.unit->unitId);
  // rosterCount is kept apart from the list, so it has to follow the list's size on its own.
  EXPECT_EQ(user->rosterCount, static_cast<int>(roster + 1));

  // The test never saves, so a record found here can only have been written by addNewUnit().
  const SaveContent saved = reloaded();
  ASSERT_EQ(saved.unitList.size(), roster + 1);
  EXPECT_EQ(saved.unitList.back().classId, 7);
  EXPECT_EQ(saved.unitList.back().customName, "Aster");
  EXPECT_DOUBLE_EQ(saved.orbs, 500);

  // The free starting cards make units without running out.
  const int freeCards = cards(1, 0);
  ASSERT_TRUE(game::addNewUnit(*user, *board, 1, 0, "Free", 0, false).done());
  EXPECT_EQ(cards(1, 0), freeCards);
}

TEST_F(NewUnitTest, WithEightJoinedTheNewUnitStartsBenched) {
  // Each successful call has to join one more unit, or the loop would not end; the assertion
  // leaves the test at the first refusal.
  while (board->getJoinedUnitCount() < game::kJoinLimit) {
    ASSERT_TRUE(game::addNewUnit(*user, *board, 1, 0, "j", 0, false).done());
  }
  const game::NewUnitResult ninth = game::addNewUnit(*user, *board, 2, 0, "ninth", 0, false);
  ASSERT_TRUE(ninth.done());
  EXPECT_TRUE(ninth.benched);
  EXPECT_FALSE(ninth.unit->isJoined);
  // The benched state has to reach the roster record as well as the unit on the board.
  EXPECT_FALSE(user->unitList.back().isJoined);
}

TEST_F(NewUnitTest, RefusedWithoutTheCardTheOrbsOrRoomAndNothingIsPaid) {
  struct Case {
    const char* what;
    int classId;
    int grade;
    int cardsHeld;
    double orbs;
    size_t roster;  // filled up to this many records; 0 keeps the new game's
    game::Refusal refusal;
  };
  const Case cases[] = {
      {"no card", 7, 3, 0, 1e6, 0, game::Refusal::kNoCard},
      {"class above the table", 26, 0, 0, 1e6, 0, game::Refusal::kNoCard},
      {"class below the table", 0, 0, 0, 1e6, 0, game::Refusal::kNoCard},
      {"grade above the table", 7, 6, 0, 1e6, 0, game::Refusal::kNoCard},
      {"grade below the table", 7, -1, 0, 1e6, 0, game::Refusal::kNoCard},
      {"orbs short", 7, 3, 1, 399, 0, game::Refusal::kShortOfOrbs},
      {"a full roster", 7, 3, 1, 1e6, game::kRosterLimit, game::Refusal::kRosterFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    // The cases outside the table must skip this: class 0 would turn the row index -1 into a huge
    // size_t.
    if (game::isCardInTable(c.classId, c.grade)) holdCards(c.classId, c.grade, c.cardsHeld);
    user->setOrbs(c.orbs);
    // The roster is filled with copies of its first record, so unit ids repeat. That is enough
    // here, because the case depends on the number of records.
    if (c.roster > 0) user->unitList.resize(c.roster, user->unitList.front());
    const size_t roster = user->unitList.size();
    const auto cardsBefore = user->classCardCounts;
    // Counted anew for each case, since the board is not replaced by freshGame().
    const int onBoard = board->getUnitCount();

    // The price is 400, so the case with 399 orbs holds its card and misses by a single orb.
    const game::NewUnitResult added = game::addNewUnit(*user, *board, c.classId, c.grade, "x", 400, false);
    EXPECT_EQ(added.refusal, c.refusal);
    EXPECT_EQ(added.unit, nullptr);
    EXPECT_EQ(user->unitList.size(), roster);
    EXPECT_EQ(user->classCardCounts, cardsBefore);
    EXPECT_DOUBLE_EQ(user->getOrbs(), c.orbs);
    EXPECT_EQ(board->getUnitCount(), onBoard);
  }
  // One place left in the roster is enough.
  freshGame();
  // A free starting card at price 0 leaves the roster as the only possible ground for refusal, and
  // the new unit takes its last place.
  user->unitList.resize(game::kRosterLimit - 1, user->unitList.front());
  EXPECT_TRUE(game::addNewUnit(*user, *board, 1, 0, "last", 0, false).done());
}

}  // namespace
}  // namespace game_units_test
