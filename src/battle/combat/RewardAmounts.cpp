/*
 * Turns a rank or wave reward and a draw f into a payout by scaling linearly between a low and a
 * high factor. Nothing is drawn here, so equal arguments give equal amounts.
 */
#include "battle/combat/RewardAmounts.h"

#include <algorithm>

#include "model/units/UnitNumbers.h"

namespace {

float atLeastOne(float value) { return value < 1.f ? 1.f : value; }

// With reward 10, factor 12 and f 0.5, b is 120 and the range 84 to 180, which gives 132. A reward
// of 0 gives the floor.
int32_t boxAmount(int32_t waveReward, int32_t baseFactor, int32_t floor, float f) {
  const float b = static_cast<float>(saturatedProduct(waveReward, baseFactor));
  const float low = 0.7f * b;
  return std::max(floor, saturateToInt32(low + f * (1.5f * b - low)));
}

}  // namespace

float killEther(int32_t classRank, float f) {
  return atLeastOne(static_cast<float>(classRank) * (0.45f + 0.8f * f));
}

float killCoins(int32_t classRank, int32_t waveReward, float f) {
  return static_cast<float>(saturatedProduct(classRank, waveReward)) * (0.6f + 0.9f * f);
}

float mineOrbs(int32_t waveReward, float f) {
  return atLeastOne(static_cast<float>(waveReward) * (0.6f + 5.9f * f));
}

float mineCrystals(int32_t waveReward, float f) {
  // The division is between integers: 15 / 8 counts as 1, and rewards below 8 end at the minimum
  // of 1.
  return atLeastOne(static_cast<float>(waveReward / 8) * (0.6f + 1.9f * f));
}

BoxPrize boxPrizeOfRoll(int roll) {
  if (roll >= 51) return BoxPrize::Gold;
  if (roll >= 21) return BoxPrize::Orbs;
  // What remains after this test is 3 to 20, the item.
  if (roll <= 2) return BoxPrize::QuestPiece;
  return BoxPrize::Item;
}

int32_t boxGold(int32_t waveReward, float f) { return boxAmount(waveReward, 120, 24, f); }

int32_t boxOrbs(int32_t waveReward, float f) { return boxAmount(waveReward, 12, 4, f); }
