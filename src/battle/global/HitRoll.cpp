/*
 * Maps one even random draw linearly onto the band around the base: base 100 with a draw of 0.25
 * gives about 85.
 */
#include "battle/global/HitRoll.h"

#include "engine/util/Random.h"

namespace {
constexpr float kLow = 0.7f;
constexpr float kHigh = 1.3f;
}  // namespace

double rollOnBase(double base) {
  const double lo = base * static_cast<double>(kLow);
  const double hi = base * static_cast<double>(kHigh);
  const double roll = lo + engine::Random::double01() * (hi - lo);
  // Base 1 with the lowest draw would give about 0.7 and is lifted to 1, as is a zero or negative
  // base.
  return roll < 1.0 ? 1.0 : roll;
}

float rollOnBaseFloat(float base) {
  const float lo = base * kLow;
  const float hi = base * kHigh;
  const float roll = lo + engine::Random::float01() * (hi - lo);
  return roll < 1.f ? 1.f : roll;
}
