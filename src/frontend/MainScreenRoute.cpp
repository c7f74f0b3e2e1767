/*
 * Keeps a single builder for the whole program in a file-local variable and runs it anew for each
 * request.
 */
#include "frontend/MainScreenRoute.h"

namespace {
MainScreenRoute::Creator mainScreenCreator;
}

void MainScreenRoute::setCreator(Creator creator) { mainScreenCreator = std::move(creator); }

engine::Scene* MainScreenRoute::createScene() {
  if (mainScreenCreator) return mainScreenCreator();
  return engine::Scene::create();
}
