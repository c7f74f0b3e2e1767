/*
 * Stores the fade's settings, failing without an incoming scene so that create returns null.
 */
#include "engine/director/TransitionFade.h"

namespace engine {

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
  if (!scene || !Scene::init()) return false;
  inScene_ = scene;
  duration_ = duration;
  color_ = color;
  return true;
}

}  // namespace engine
