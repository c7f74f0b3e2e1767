/*
 * Each update blends the colour channels separately from the colour read at the start, rounding to
 * the nearest value: halfway from 0 to 255 is 127.5, stored as 128.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool TintTo::init(float duration, const Color3B& color) {
  to_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  const auto channel = [t](uint8_t from, uint8_t to) { return static_cast<uint8_t>(std::lround(lerp(from, to, t))); };
  target_->setColor(Color3B(channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)));
}

}  // namespace engine
