/*
 * Maps a uniform random draw linearly onto the range around an attack value, and raises a result
 * below 1, as from an attack value of 0, to 1.
 */
#include "battle/combat/HitRoll.h"

#include "engine/util/Random.h"

namespace {
// The game's single-precision 0.7 and 1.3, widened.
constexpr double kLowShare = static_cast<double>(0.7f);
constexpr double kHighShare = static_cast<double>(1.3f);
}  // namespace

double rollHitValue(double attackValue) {
  const double low = attackValue * kLowShare;
  const double high = attackValue * kHighShare;
  // For an attack value of 100, a draw of 0.25 gives 70 + 0.25 * 60 = 85.
  const double roll = low + engine::Random::double01() * (high - low);
  return roll < 1 ? 1.0 : roll;
}
