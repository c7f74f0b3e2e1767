/*
 * Blends a node's opacity towards a fixed value.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start rather than in init, so the fade continues from whatever opacity earlier actions
  // left.
  from_ = target->getOpacity();
}

// Rounds to nearest: 255 to 0 at t = 0.5 is 127.5, set as 128.
void FadeTo::update(float t) { target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t)))); }

}  // namespace engine
