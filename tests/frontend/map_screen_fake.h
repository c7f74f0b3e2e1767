#pragma once
// A stand-in for the main screen around the world map: a layer that holds the map and its blur as
// the main screen places them, forwards every touch to the map as the main screen's own listener
// does, and keeps the state map and dialog slots.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "frontend/MapScreen.h"
#include "frontend/StateMapLayer.h"
#include "frontend/WorldMapBlur.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupSlot.h"

class FakeMapScreen : public engine::Layer, public MapScreen {
 public:
  // Builds the map and blur as the main screen does in its world-map mode.
  bool init() override {
    if (!Layer::init()) return false;
    map = engine::create<WorldMapLayer>();
    if (!map) return false;
    const engine::Vec2 selected = WorldMapLayer::getStatePosition(map->getSelectedState());
    map->setPosition(engine::Vec2(550, 480) - selected);
    map->setMainScreen(this);
    addChild(map, 7);
    blur = engine::create<WorldMapBlur>();
    if (blur) {
      blur->setPosition(map->getPosition());
      map->setBlur(blur);
      addChild(blur, 9);
    }
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { map->touchBeganCheck(t, e); };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { map->touchMoveCheck(t, e); };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { map->touchEndCheck(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
  }

  bool isTabMenuShown() const override { return tabMenuShown; }
  StateMapLayer* getOpenStateMap() const override { return openStateMap; }
  void addStateMap(StateMapLayer* stateMap) override {
    openStateMap = stateMap;
    addChild(stateMap, STATE_MAP_DEPTH);
    ++stateMapsAdded;
  }
  void removeStateMap() override {
    if (openStateMap) openStateMap->removeFromParentAndCleanup(true);
    openStateMap = nullptr;
    ++stateMapsRemoved;
  }
  void removePop() override {
    ++popsRemoved;
    mainPopup.close();
  }
  void showMainPopup(PopupLayer* dialog) override {
    ++popsShown;
    mainPopup.open(this, dialog);
  }
  void saveAllUnitsData() override { ++unitSaves; }

  WorldMapLayer* map = nullptr;
  WorldMapBlur* blur = nullptr;
  bool tabMenuShown = false;
  StateMapLayer* openStateMap = nullptr;
  PopupSlot mainPopup{PopupDepth::kMainSlot};
  int stateMapsAdded = 0;
  int stateMapsRemoved = 0;
  int popsRemoved = 0;
  int popsShown = 0;
  int unitSaves = 0;
};
