// The card merge: ten cards of grades C to SS become one of the next grade for the grade's orbs,
// saved at once; the free starting cards, the top grade and fewer than ten never merge, and short
// orbs are told before anything else.
#include "game/units/CardMerge.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

class CardMergeTest : public UnitOpsTest {
 protected:
  int& cards(int classId, int grade) {
    return user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
  }
};

TEST_F(CardMergeTest, TenCardsBecomeOneOfTheNextGradeForTheGradesPrice) {
  const double prices[] = {100, 500, 2250, 14500, 51200};
  for (int grade = 0; grade < 5; ++grade) {
    SCOPED_TRACE(grade);
    EXPECT_DOUBLE_EQ(game::cardMergePrice(grade), prices[grade]);
    cards(3, grade) = 12;
    cards(3, grade + 1) = 0;
    user->setOrbs(prices[grade] + 1);
    const game::CardMergeResult merged = game::mergeCards(*user, 3, grade);
    ASSERT_TRUE(merged.done());
    EXPECT_DOUBLE_EQ(merged.paid, prices[grade]);
    EXPECT_DOUBLE_EQ(user->getOrbs(), 1);
    EXPECT_EQ(cards(3, grade), 2);
    EXPECT_EQ(cards(3, grade + 1), 1);
  }
  UserData fresh;
  ASSERT_TRUE(fresh.loadGame());
  EXPECT_EQ(fresh.classCardCounts[2][5], 1);
  EXPECT_EQ(fresh.classCardCounts[2][4], 2);
}

TEST_F(CardMergeTest, WhatNeverMergesAndShortOrbsChangeNothing) {
  struct Case {
    const char* what;
    int classId;
    int grade;
    int count;
    double orbs;
    game::Refusal refusal;
  };
  const Case cases[] = {
      {"nine cards", 3, 3, 9, 1e6, game::Refusal::kNoCard},
      {"the top grade", 3, 5, 99, 1e6, game::Refusal::kNoCard},
      {"a free starting card", 1, 0, 99, 1e6, game::Refusal::kNoCard},
      {"grade outside the table", 3, 6, 99, 1e6, game::Refusal::kNoCard},
      {"grade below the table", 3, -1, 99, 1e6, game::Refusal::kNoCard},
      {"class outside the table", 26, 1, 99, 1e6, game::Refusal::kNoCard},
      {"orbs short", 3, 3, 10, 14499, game::Refusal::kShortOfOrbs},
      {"orbs short and too few cards", 3, 3, 9, 14499, game::Refusal::kShortOfOrbs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.classId <= 25 && c.grade >= 0 && c.grade < 6) cards(c.classId, c.grade) = c.count;
    user->setOrbs(c.orbs);
    const auto before = user->classCardCounts;
    // The cards alone: only the short orbs stop a merge of ten.
    EXPECT_EQ(game::canMergeCards(*user, c.classId, c.grade), c.refusal == game::Refusal::kShortOfOrbs && c.count >= 10);
    EXPECT_EQ(game::mergeCards(*user, c.classId, c.grade).refusal, c.refusal);
    EXPECT_EQ(user->classCardCounts, before);
    EXPECT_DOUBLE_EQ(user->getOrbs(), c.orbs);
  }
  // The second starting class merges from grade B.
  cards(1, 1) = 10;
  EXPECT_TRUE(game::canMergeCards(*user, 1, 1));
}

}  // namespace
}  // namespace game_units_test
