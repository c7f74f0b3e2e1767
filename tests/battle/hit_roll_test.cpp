// The raw value of a blow.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/combat/HitRoll.h"
#include "engine/testing/ScriptedRandom.h"

using engine::testing::ScriptedRandom;

// The factors are the floats 0.7 and 1.3 widened to double. The comparison is exact, so a plain
// 0.7 would give 70 instead of 69.9999988 and fail. One blow uses a single draw of kind double.
TEST(HitRoll, SpansTheWidenedSevenTenthsToThirteenTenths) {
  const double low = 100 * 0.699999988079071;
  const double high = 100 * 1.2999999523162842;
  const std::pair<double, double> cases[] = {{0.0, low}, {0.5, low + 0.5 * (high - low)}, {0.999, low + 0.999 * (high - low)}};
  for (const auto& [r, expected] : cases) {
    ScriptedRandom random({r});
    EXPECT_EQ(rollHitValue(100), expected);
    ASSERT_EQ(random.draws().size(), 1u);
    EXPECT_EQ(random.draws()[0].kind, ScriptedRandom::Draw::Kind::Double);
  }
}

TEST(HitRoll, NeverBelowOne) {
  // An attack value below about 1.43 can roll under 1: it counts as 1.
  ScriptedRandom random({0.0, 0.99});
  // The draw of 0 gives 0.98, which is raised to 1. The draw of 0.99 gives about 1.81 and stays as
  // it is.
  EXPECT_EQ(rollHitValue(1.4), 1.0);
  EXPECT_GT(rollHitValue(1.4), 1.0);
  ScriptedRandom none({0.5});
  EXPECT_EQ(rollHitValue(0), 1.0);
}
