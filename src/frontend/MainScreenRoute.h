#pragma once
// How the loading scene reaches the main screen. The main screen registers how it is built; until
// one is registered the loading scene hands over to an empty scene, so that the front end runs and
// is tested on its own.
#include <functional>

#include "engine/scene/Scene.h"

class MainScreenRoute {
 public:
  using Creator = std::function<engine::Scene*()>;
  // An empty creator unregisters the main screen.
  static void setCreator(Creator creator);
  // A new main screen built for the SceneMode and BattleType stored now.
  static engine::Scene* createScene();
};
