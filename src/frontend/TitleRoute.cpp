#include "frontend/TitleRoute.h"

#include "model/player/UserData.h"

namespace {
TitleRoute::Creator titleCreator;
}

void TitleRoute::setCreator(Creator creator) { titleCreator = std::move(creator); }

engine::Scene* TitleRoute::createScene() {
  if (titleCreator) return titleCreator();
  // The title takes the player state as it starts; without a title the run still loads or creates it.
  UserData::getInstance();
  return engine::Scene::create();
}
