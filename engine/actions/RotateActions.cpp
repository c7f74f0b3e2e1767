/*
 * Both actions read the node's rotation at the start and set an absolute angle on each update, so
 * rotation set by others in between is overwritten.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool RotateTo::init(float duration, float angle) {
  angle_ = angle;
  return initWithDuration(duration);
}

float RotateTo::shortTurn(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes a turn of 20; exactly -180 becomes 180.
  float turn = std::fmod(to - from, 360.f);
  if (turn > 180.f) turn -= 360.f;
  if (turn <= -180.f) turn += 360.f;
  return turn;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  turn_ = shortTurn(start_, angle_);
}

void RotateTo::update(float t) { target_->setRotation(t >= 1.f ? angle_ : start_ + turn_ * t); }

bool RotateBy::init(float duration, float angle) {
  angle_ = angle;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(lerp(start_, start_ + angle_, t)); }

}  // namespace engine
