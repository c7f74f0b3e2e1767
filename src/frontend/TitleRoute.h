#pragma once
// How the splash reaches the title screen. The title registers how it is built; until one is
// registered the splash hands over to an empty scene (after taking the player state, as the title
// would), so that a run without a title still ends cleanly.
#include <functional>

#include "engine/scene/Scene.h"

class TitleRoute {
 public:
  using Creator = std::function<engine::Scene*()>;
  // An empty creator unregisters the title.
  static void setCreator(Creator creator);
  static engine::Scene* createScene();
};
