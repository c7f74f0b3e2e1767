/*
 * Each step first adds to the drift whatever moved the node since the previous step, then puts the
 * node at the path point plus that drift.
 */
#include "engine/actions/PathAction.h"

#include "engine/scene/Node.h"

namespace engine {

void PathAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = plan(start_);
  previous_ = start_;
  drift_ = Vec2();
}

void PathAction::update(float t) {
  drift_ += target_->getPosition() - previous_;
  const Vec2 onPath = t >= 1.f ? end_ : start_ + offsetAt(t);
  previous_ = onPath + drift_;
  target_->setPosition(previous_);
}

}  // namespace engine
