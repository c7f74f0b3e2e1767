/*
 * Stores the offset or position of a move; initWithDuration raises a negative duration to 0.
 */
#include "engine/actions/MoveActions.h"

namespace engine {

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

bool MoveTo::init(float duration, const Vec2& position) {
  position_ = position;
  return initWithDuration(duration);
}

}  // namespace engine
