/*
 * Turns frame steps into progress: steps after the first add to the elapsed time, and update gets
 * it as a fraction of the duration.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.f);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
  } else {
    elapsed_ += dt;
  }
  update(progress(elapsed_, duration_));
}

void ActionInterval::skipIdleSteps(float dt, unsigned count) { addSteps(elapsed_, dt, count); }

// Without the firstTick_ test a zero-length action would count as done before its only step.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - EPSILON; }

float ActionInterval::progress(double time, double duration) {
  time = std::max(time, 0.0);
  // A zero duration also ends here, since 0 >= -1e-6, so nothing divides by zero.
  if (time >= duration - EPSILON) return 1.f;
  return static_cast<float>(time / duration);
}

}  // namespace engine
