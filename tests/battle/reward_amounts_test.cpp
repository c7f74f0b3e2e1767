// The amounts kills, mines and reward boxes pay.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/combat/RewardAmounts.h"

namespace {
// The largest float below 1, used as the top end of a draw.
const float kAlmostOne = std::nextafter(1.f, 0.f);
}

// The expected amounts run from 0.45 to 1.25 times the rank, and the floor of 1 shows at rank 1.
TEST(RewardAmounts, KillEtherByRank) {
  EXPECT_EQ(killEther(1, 0.f), 1.f);  // 0.45 counts as 1
  EXPECT_EQ(killEther(1, 0.5f), 1.f);
  EXPECT_NEAR(killEther(1, kAlmostOne), 1.25f, 1e-6);
  EXPECT_EQ(killEther(10, 0.f), 10.f * 0.45f);
  EXPECT_NEAR(killEther(10, kAlmostOne), 12.5f, 1e-5);
}

TEST(RewardAmounts, KillCoinsInSinglePrecision) {
  EXPECT_EQ(killCoins(3, 10, 0.f), 30.f * 0.6f);
  // The factor is 0.6 + 0.225 = 0.825, so 30 becomes 24.75.
  EXPECT_EQ(killCoins(3, 10, 0.25f), 30.f * (0.6f + 0.9f * 0.25f));
  EXPECT_EQ(killCoins(3, 0, 0.5f), 0.f);  // no floor
}

TEST(RewardAmounts, MinePayouts) {
  EXPECT_EQ(mineOrbs(0, 0.5f), 1.f);
  EXPECT_EQ(mineOrbs(30, 0.f), 30.f * 0.6f);
  EXPECT_EQ(mineOrbs(30, 0.5f), 30.f * (0.6f + 5.9f * 0.5f));
  // The division drops its remainder before the factor applies, giving 1.8; 3.75 would have given
  // 2.25.
  EXPECT_EQ(mineCrystals(30, 0.f), 3.f * 0.6f);  // 30 / 8 is 3
  EXPECT_EQ(mineCrystals(7, 0.9f), 1.f);         // 7 / 8 is 0
}

TEST(RewardAmounts, BoxPrizeByRoll) {
  // The neighbours 51 and 50, 21 and 20, 3 and 2 pin both sides of each threshold.
  const std::pair<int, BoxPrize> cases[] = {
      {100, BoxPrize::Gold}, {51, BoxPrize::Gold},       {50, BoxPrize::Orbs},       {21, BoxPrize::Orbs},
      {20, BoxPrize::Item},  {3, BoxPrize::Item},        {2, BoxPrize::QuestPiece}, {0, BoxPrize::QuestPiece},
  };
  for (const auto& [roll, prize] : cases) EXPECT_EQ(boxPrizeOfRoll(roll), prize) << roll;
}

TEST(RewardAmounts, BoxGoldAndOrbs) {
  EXPECT_EQ(boxGold(10, 0.f), 840);
  EXPECT_EQ(boxGold(10, 0.999f), 1799);
  // The single-precision sum rounds up to 1800 at the very top draw.
  EXPECT_EQ(boxGold(10, kAlmostOne), 1800);
  // A first argument of 0 leaves only the floor: 24 for gold, 4 for orbs.
  EXPECT_EQ(boxGold(0, 0.7f), 24);
  EXPECT_EQ(boxOrbs(10, 0.f), 84);
  EXPECT_EQ(boxOrbs(0, 0.3f), 4);
  EXPECT_EQ(boxOrbs(1, 0.f), 8);  // trunc(0.7 x 12) = 8, above the floor
}
