// The world map under the fingers: one finger drags it, damped near its edges; two fingers zoom it a
// step per move; after every release it glides on and is pulled back inside its bounds.
#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "frontend/WorldMapBlur.h"
#include "frontend/WorldMapLayer.h"

using engine::Vec2;

namespace {

float distance(const std::vector<engine::Touch*>& touches) {
  return touches[0]->getLocation().distance(touches[1]->getLocation());
}

// The share of a finger's movement the map follows on one axis: all of it while the map still
// covers the screen on that side, less and less as it is pulled past its edge.
float dragFactor(float position, float scaledMap, float content) {
  if (position > 0) {
    const float ratio = position / content;
    return ratio > 1 ? 0.f : 1 - ratio;
  }
  if (position < 0) {
    const float ratio = (position + scaledMap) / content;
    return std::clamp(ratio, 0.f, 1.f);
  }
  return 1.f;
}

// One axis of the glide: the pull back inside [c - s, 0] (or [0, c - s]), which stops that axis.
float pullBack(float position, float content, float scaledMap, float rate, float& velocity) {
  const float lower = std::min(0.f, content - scaledMap);
  const float upper = std::max(0.f, content - scaledMap);
  if (position > upper) {
    velocity = 0;
    return -rate * (position - upper);
  }
  if (position < lower) {
    velocity = 0;
    return -rate * (position - lower);
  }
  return 0.f;
}

}  // namespace

void WorldMapLayer::touchBeganCheck(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (touches.size() == 2) pinchDistance = distance(touches);
}

void WorldMapLayer::touchMoveCheck(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (touches.size() == 2) {
    const float d = distance(touches);
    float scale = getScale();
    if (d > pinchDistance) scale += PINCH_STEP;
    if (d < pinchDistance) scale -= PINCH_STEP;
    pinchDistance = d;
    setScale(std::clamp(scale, MIN_SCALE, MAX_SCALE));
    if (blur) blur->setScale(getScale());
    return;
  }
  if (touches.size() != 1) return;
  const Vec2 delta = touches[0]->getLocation() - touches[0]->getPreviousLocation();
  const Vec2 position = getPosition();
  const engine::Size& content = getContentSize();
  const float fx = dragFactor(position.x, MAP_WIDTH * getScale(), content.width);
  const float fy = dragFactor(position.y, MAP_HEIGHT * getScale(), content.height);
  setPosition(position + Vec2(fx * delta.x, fy * delta.y));
  velocity = Vec2(-delta.x, -delta.y);
  followWithBlur();
}

void WorldMapLayer::touchEndCheck(const std::vector<engine::Touch*>&, engine::Event*) {
  glideState = GLIDING;
  followWithBlur();
}

void WorldMapLayer::moveScreenUpdate(float dt) {
  if (glideState != GLIDING) return;
  // A long frame takes at most all of the speed and all of the overshoot, never more, so the
  // glide cannot turn round or throw the map past its bound.
  const float rate = std::min(1.f, GLIDE_RATE * dt);
  const Vec2 position = getPosition();
  const engine::Size& content = getContentSize();
  const float pullX = pullBack(position.x, content.width, MAP_WIDTH * getScale(), rate, velocity.x);
  const float pullY = pullBack(position.y, content.height, MAP_HEIGHT * getScale(), rate, velocity.y);
  velocity = velocity - velocity * rate;
  const Vec2 step(pullX - velocity.x, pullY - velocity.y);
  if (step.length() <= GLIDE_STOP) glideState = IDLE;
  setPosition(position + step);
  followWithBlur();
}

void WorldMapLayer::followWithBlur() {
  if (blur) blur->setPosition(getPosition());
}
