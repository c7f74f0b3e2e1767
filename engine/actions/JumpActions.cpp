#include "engine/actions/JumpActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = std::max(jumps, 0);
  return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const {
  // Each hop is a parabola over its share of the time, peaking at the height halfway.
  const float hop = std::fmod(t * static_cast<float>(jumps_), 1.f);
  const float lift = height_ * 4.f * hop * (1.f - hop);
  const Vec2 line = pathDelta() * t;
  return {line.x, line.y + lift};
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  position_ = position;
  return JumpBy::init(duration, Vec2(), height, jumps);
}

}  // namespace engine
