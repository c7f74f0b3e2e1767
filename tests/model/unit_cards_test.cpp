#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "unit_test_support.h"

namespace {

using engine::testing::ScriptedRandom;

struct Range {
  double low, high;
  bool operator==(const Range& o) const { return low == o.low && high == o.high; }
};

std::vector<Range> ranges(const ScriptedRandom& random) {
  std::vector<Range> out;
  for (const auto& draw : random.draws()) {
    EXPECT_EQ(draw.kind, ScriptedRandom::Draw::Kind::Int);
    EXPECT_TRUE(draw.scripted) << "every draw was scripted";
    out.push_back({draw.low, draw.high});
  }
  return out;
}

TEST(UnitCards, ClassOfTheMinimumStarsIsTakenAtOnce) {
  ScriptedRandom random({4});  // thief, 1 star
  EXPECT_EQ(Unit::getRandomUnitIndex(1), 4);
  EXPECT_EQ(ranges(random), (std::vector<Range>{{1, 25}}));
}

TEST(UnitCards, ClassDrawsInOrder) {
  // Minimum 1: a 5-star wizard whose extra draw 0 to 100 fails, a class of too few stars cannot
  // happen, then a 2-star warrior whose draw 0 to 5 comes out 0.
  ScriptedRandom random({25, 1, 6, 0});
  EXPECT_EQ(Unit::getRandomUnitIndex(1), 6);
  EXPECT_EQ(ranges(random), (std::vector<Range>{{1, 25}, {0, 100}, {1, 25}, {0, 5}}));
}

TEST(UnitCards, HigherMinimumRedrawsTooFewStars) {
  // Minimum 3: a 1-star soldier is drawn again without an extra draw; a 4-star paladin needs its
  // 0 to 45 draw below 3; a 3-star class still makes its extra draw and is taken whatever it is.
  ScriptedRandom random({1, 18, 3, 24, 50, 13, 15});
  EXPECT_EQ(Unit::getRandomUnitIndex(3), 13);
  EXPECT_EQ(ranges(random), (std::vector<Range>{{1, 25}, {1, 25}, {0, 45}, {1, 25}, {0, 100}, {1, 25}, {0, 15}}));

  ScriptedRandom second({18, 2});
  EXPECT_EQ(Unit::getRandomUnitIndex(3), 18);
}

TEST(UnitCards, MinimumOutsideOneToFiveIsHeldInRange) {
  ScriptedRandom random({24, 99});  // minimum 9 acts as 5: the 5-star royal guard is taken
  EXPECT_EQ(Unit::getRandomUnitIndex(9), 24);
  ScriptedRandom low({2});
  EXPECT_EQ(Unit::getRandomUnitIndex(0), 2);
}

TEST(UnitCards, GradeCascade) {
  struct Case {
    std::vector<double> draws;
    int grade;
  };
  const Case cases[] = {
      {{0}, 5}, {{1, 0}, 4}, {{250, 1, 0}, 3}, {{7, 9, 75, 0}, 2}, {{1, 1, 1, 1, 0}, 1}, {{1, 1, 1, 30, 10}, 0},
  };
  const std::vector<Range> cascade = {{0, 250}, {0, 125}, {0, 75}, {0, 30}, {0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    ScriptedRandom random;
    for (double value : c.draws) random.push(value);
    EXPECT_EQ(Unit::getRandomRankIndex(), c.grade);
    EXPECT_EQ(ranges(random), std::vector<Range>(cascade.begin(), cascade.begin() + c.draws.size()));
  }
}

}  // namespace
