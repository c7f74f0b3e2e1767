/*
 * Gives a scene the window size and a central anchor that positioning ignores.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

bool Scene::init() {
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
