/*
 * Holds the stateless arithmetic behind walking, knock-backs, arrow sprites, the free-spot search
 * and charge waits. Knock-back runs through the same line interpolation as the plain cut, with a
 * factor above 1. The free-spot part works in two calls: one gives the direction codes allowed at
 * a point, the other turns a chosen code into an offset.
 */
#include "battle/movement/BoardGeometry.h"

#include <cmath>

namespace board_geometry {

namespace {

constexpr float kKnockBackReach = 135.f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kAlchemist = 11;

// Offsets of the eight nudge directions.
constexpr std::array<engine::Vec2, 8> kNudges = {{
    {0.f, -6.f},
    {-7.f, -3.f},
    {-14.f, 0.f},
    {-7.f, 3.f},
    {0.f, 6.f},
    {7.f, 3.f},
    {14.f, 0.f},
    {7.f, -3.f},
}};

bool inLaneX(float x) { return x >= kLaneLeft && x <= kLaneRight; }
bool inLaneY(float y) { return y >= kLaneBottom && y <= kLaneTop; }

}  // namespace

engine::Vec2 cutPosAtStart(engine::Vec2 a, engine::Vec2 b, float t) {
  // Points less than 1 apart give a back whatever t is, so knuckbackPosAtStart does not push then
  // either.
  if (a == b || a.distance(b) < 1.f) return a;
  return a * (1.f - t) + b * t;
}

engine::Vec2 knuckbackPosAtStart(engine::Vec2 a, engine::Vec2 b) {
  if (a == b) return a;
  const float d = rawBoardDistance(a, b);
  // Board distance grows evenly along a line, so this factor lands 135 past b: from (0, 0) through
  // (45, 0), d is 45, f is 4 and the result is (180, 0).
  const float f = d < 1.f ? kKnockBackReach + 1.f : (d + kKnockBackReach) / d;
  return cutPosAtStart(a, b, f);
}

float getArrowAngle(engine::Vec2 from, engine::Vec2 to) {
  // 0 / 0 has no direction; a shot onto its own spot keeps the sprite as drawn.
  if (from == to) return 0.f;
  // The arctangent only covers -90 to 90, so the side of the target picks the half turn: an offset
  // of (10, 10) gives 315, (10, -10) gives 45 and (-10, 10) gives 225. With equal x the division
  // gives an infinity, which ends as 270 or 450 in the last return.
  const float e = std::atan((to.y - from.y) / (to.x - from.x)) * kDegreesPerRadian;
  if (to.x < from.x) return 180.f - e;
  if (to.x > from.x && to.y < from.y) return -e;
  return 360.f - e;
}

float moveStepSeconds(int speedValue, float battleSpeed, float distance) {
  // The floor of 1 keeps a step on the spot from taking no time. At speed value 2 and battleSpeed
  // 1, a distance of 90 takes 1.425 seconds; a larger battleSpeed makes it longer.
  const float d = distance < 1.f ? 1.f : distance;
  return (1.425f - 0.001f * static_cast<float>(speedValue - 2)) * battleSpeed * d / 90.f;
}

FreeSpotDirections freeSpotDirections(engine::Vec2 candidate) {
  const bool x = inLaneX(candidate.x);
  const bool y = inLaneY(candidate.y);
  if (x && y) return {{0, 1, 2, 3, 4, 5, 6, 7}, 8};
  // Above or below the lane only sideways nudges are offered; beside it, only vertical ones, which
  // lead back when y is outside too. Entries past count are zero filler, not direction 0.
  if (x) return {{2, 6}, 2};
  if (candidate.y < kLaneBottom) return {{4}, 1};
  if (candidate.y > kLaneTop) return {{0}, 1};
  return {{0, 4}, 2};
}

// A code outside 0 to 7 throws std::out_of_range; a negative one turns into a huge index and
// throws as well.
engine::Vec2 freeSpotOffset(int direction) { return kNudges.at(static_cast<size_t>(direction)); }

float attackChargeThreshold(int classId, int speedValue) {
  if (classId == kAlchemist) return 70.f;
  // Speed 1 waits for 64, speed 8 for 8, and higher speeds stay at 8.
  return speedValue <= 8 ? static_cast<float>((9 - speedValue) * 8) : 8.f;
}

float skillChargeThreshold(int speedValue) { return speedValue <= 12 ? static_cast<float>(2 * speedValue) : 24.f; }

}  // namespace board_geometry
