#include "frontend/TitleRoute.h"

namespace {
TitleRoute::Creator titleCreator;
}

void TitleRoute::setCreator(Creator creator) { titleCreator = std::move(creator); }

engine::Scene* TitleRoute::createScene() { return titleCreator ? titleCreator() : engine::Scene::create(); }
