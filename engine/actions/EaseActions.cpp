/*
 * Bends the progress of an inner interval action along power curves; the wrapper keeps the time
 * and drives the inner action through update alone.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

bool ActionEase::init(ActionInterval* action, float rate) {
  // Fails before the duration of a null action is read.
  if (!action) return false;
  inner_ = action;
  rate_ = rate;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }

float EaseInOut::ease(float t) const {
  // At rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125; both halves meet at 0.5.
  if (t < 0.5f) return 0.5f * std::pow(2.f * t, rate_);
  return 1.f - 0.5f * std::pow(2.f - 2.f * t, rate_);
}

}  // namespace engine
