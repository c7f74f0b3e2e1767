/*
 * Turns positions and a wave's reward base into plain values: a heading, the end of a leg, and a
 * reward kind with its amount. Neither a node nor the board is touched, so the caller applies the
 * results itself.
 */
#include "battle/global/AirshipRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/util/Random.h"

namespace airship_rules {

int flightDirection(engine::Vec2 from, engine::Vec2 goal) {
  const float dx = goal.x - from.x;
  const float dy = goal.y - from.y;
  if (std::fabs(dx) < 60.f && dy < 0.f) return 0;
  if (dx < 0.f) return dy < 0.f ? 1 : std::fabs(dy) < 30.f ? 2 : 3;
  if (std::fabs(dx) < 60.f && dy > 0.f) return 4;
  if (dx > 0.f) return dy > 0.f ? 5 : std::fabs(dy) < 30.f ? 6 : 7;
  // Reached when start and goal coincide, so neither axis can decide.
  return 0;
}

engine::Vec2 legEnd(engine::Vec2 from, engine::Vec2 goal) {
  const float dx = goal.x - from.x;
  const float dy = goal.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // A distance of 300 gives 90 / 300 = 0.3 of the way. At distance 0 the quotient is infinite, min
  // picks 1, and the leg ends where it began.
  const float f = std::min(1.f, kLegLength / distance);
  return engine::Vec2(from.x + f * dx, from.y + f * dy);
}

TouchReward drawTouchReward(int32_t waveReward) {
  const int r = engine::Random::intInRange(0, 100);
  RewardKind kind = RewardKind::Orbs;
  float base = static_cast<float>(int64_t{waveReward} * 12);
  int32_t floor = 4;
  // Draws 81 to 100 give coins, 0 to 2 crystals, the rest orbs. A wave reward of 10 pays about 840
  // to 1800 coins, 7 to 15 crystals or 84 to 180 orbs.
  if (r > 80) {
    kind = RewardKind::Coins;
    base = static_cast<float>(int64_t{waveReward} * 120);
    floor = 24;
  } else if (r < 3) {
    kind = RewardKind::Crystals;
    base = static_cast<float>(waveReward);
    floor = 2;
  }
  const float u = engine::Random::float01();
  const float amount = u * (1.5f * base - 0.7f * base) + 0.7f * base;
  // Saturated: an absurd base must not overflow the integer amount.
  const int32_t whole = amount >= 2147483520.f ? INT32_MAX : static_cast<int32_t>(amount);
  return {kind, std::max(floor, whole)};
}

}  // namespace airship_rules
