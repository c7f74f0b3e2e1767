/*
 * Interpolates between both bounds with one draw: base 100 at 0.5 gives about 100, base 0 gives 1.
 */
#include "battle/global/FloatHitRoll.h"

#include "engine/util/Random.h"

float rollHitValueFloat(float base) {
  const float lo = base * 0.7f;
  const float hi = base * 1.3f;
  const float roll = lo + engine::Random::float01() * (hi - lo);
  return roll < 1.f ? 1.f : roll;
}
