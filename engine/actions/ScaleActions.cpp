/*
 * The start scales are read before plan() runs, because an override may derive the end scales from
 * them; each update then blends the two axes separately.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/scene/Node.h"

namespace engine {

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  givenX_ = scaleX;
  givenY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  plan();
}

void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

}  // namespace engine
