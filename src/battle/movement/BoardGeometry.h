#pragma once
// The plane geometry of the battle board that movement, knock-backs and missiles share. Board
// distance counts vertical offsets double, because the ground is drawn at half height.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace board_geometry {

// The fighting lane.
constexpr float kLaneLeft = 425.f;
constexpr float kLaneRight = 825.f;
constexpr float kLaneBottom = 0.f;
constexpr float kLaneTop = 1650.f;
// One range step of attack and skill reach.
constexpr float kRangeStep = 45.f;

// sqrt(dx^2 + (2 dy)^2) in single precision, without a lower bound.
inline float rawBoardDistance(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = 2.f * (a.y - b.y);
  return std::sqrt(dx * dx + dy * dy);
}
// The same, never below 1: BattleBoard::boardDistance step for step, inline for the target searches
// that measure every pair of fighters.
inline float boardDistance(engine::Vec2 a, engine::Vec2 b) { return std::max(1.f, rawBoardDistance(a, b)); }

// (1 - t) a + t b; a itself when a equals b or they lie less than 1 apart (plain distance).
engine::Vec2 cutPosAtStart(engine::Vec2 a, engine::Vec2 b, float t);
// The point 135 board-distance units beyond b on the line from a through b; a when a equals b.
engine::Vec2 knuckbackPosAtStart(engine::Vec2 a, engine::Vec2 b);

// The clockwise rotation in degrees that turns a sprite pointing along +x toward `to`: 180 level to
// the left, 270 straight above, 360 level to the right, 450 straight below. Equal points give 0.
float getArrowAngle(engine::Vec2 from, engine::Vec2 to);

// Seconds a walking step of `distance` board units takes at a speed value (single precision).
float moveStepSeconds(int speedValue, float battleSpeed, float distance);

// The nudge directions a free-spot search may take from a candidate, in their unshuffled order.
struct FreeSpotDirections {
  std::array<int, 8> codes{};
  size_t count = 0;
  std::vector<int> list() const { return {codes.begin(), codes.begin() + static_cast<long>(count)}; }
};
FreeSpotDirections freeSpotDirections(engine::Vec2 candidate);
// The offset of a nudge direction 0 to 7.
engine::Vec2 freeSpotOffset(int direction);

// The charge a basic attack waits for: 70 for an alchemist, else (9 - speed) x 8, at least 8.
float attackChargeThreshold(int classId, int speedValue);
// The charge a skill waits for: 2 x speed, at most 24.
float skillChargeThreshold(int speedValue);

}  // namespace board_geometry
