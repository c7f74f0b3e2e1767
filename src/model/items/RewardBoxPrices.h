#pragma once
// What one reward box costs in crystals, by box level: 0 the free box (paid with a free box instead),
// 1 the crystal box, 2 the premium box. The shop's offers, the box dialog's price label and the main
// screen's charge all read this one table.
#include <array>
#include <cstdint>

inline constexpr std::array<int32_t, 3> kRewardBoxPrices = {0, 299, 999};
inline constexpr int32_t kMostBoxesAtOnce = 10;

// The crystal price of a box level; 0 for the free box and for levels that do not exist.
constexpr int32_t rewardBoxPrice(int32_t level) {
  return level >= 0 && level < static_cast<int32_t>(kRewardBoxPrices.size()) ? kRewardBoxPrices[level] : 0;
}
