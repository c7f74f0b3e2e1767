// The world map's state buttons: a state opens its state map; the dungeon starts its battle, after
// asking where to start once the player has gone ten floors or more.
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/MenuItem.h"
#include "frontend/FrontEndParts.h"
#include "frontend/LoadingScene.h"
#include "frontend/MapScreen.h"
#include "frontend/StateMapLayer.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

void WorldMapLayer::stageCallback(engine::Ref* button) {
  if (mainScreen && mainScreen->isTabMenuShown()) return;
  frontend::playClick();
  auto* item = dynamic_cast<engine::Node*>(button);
  if (!item || !item->getParent()) return;
  // addStateButton tags the menu around a button with its state, so the number is read from the
  // parent, not from the button itself.
  userData->currentState = item->getParent()->getTag();
  dataManager->BattleType = kBattleStage;

  if (userData->currentState != DUNGEON_STATE) {
    userData->currentWave = 1;
    if (!mainScreen) return;
    // An open state map goes before the new one is added, so the two do not stack.
    if (mainScreen->getOpenStateMap()) mainScreen->removeStateMap();
    auto* stateMap = engine::create<StateMapLayer>();
    if (!stateMap) return;
    mainScreen->addStateMap(stateMap);
    stateMap->reloadLayer(userData->currentState);
    stateMap->setMainScreen(mainScreen);
    return;
  }
  // Below ten floors there is no later start to offer, so the dungeon begins at wave 1 without
  // asking. resetCallback ignores its argument, so null will do.
  if (userData->getLastDungeonCount() < DUNGEON_RESUME_FLOORS) {
    resetCallback(nullptr);
    return;
  }
  if (!mainScreen) return;
  mainScreen->removePop();
  mainScreen->showMainPopup(PopupLayer::showtDeepDarkEnterPop([this](engine::Ref* item) { closeCallback(item); },
                                                              [this](engine::Ref* item) { continueCallback(item); },
                                                              [this](engine::Ref* item) { resetCallback(item); }));
}

void WorldMapLayer::closeCallback(engine::Ref*) {
  frontend::playClick();
  if (mainScreen) mainScreen->removePop();
}

void WorldMapLayer::continueCallback(engine::Ref*) {
  frontend::playClick();
  if (mainScreen) mainScreen->removePop();
  userData->currentStage = 1;
  const int floors = userData->getLastDungeonCount();
  // Integer division drops to the last full ten: 27 floors give 27 / 10 * 10 + 1 = wave 21, and 30
  // floors give wave 31.
  if (floors >= DUNGEON_RESUME_FLOORS) userData->currentWave = floors / 10 * 10 + 1;
  enterDungeon();
}

void WorldMapLayer::resetCallback(engine::Ref*) {
  frontend::playClick();
  if (mainScreen) mainScreen->removePop();
  userData->currentStage = 1;
  userData->currentWave = 1;
  enterDungeon();
}

void WorldMapLayer::enterDungeon() {
  // The listeners go before the fade starts, so a further tap cannot start the dungeon again while
  // the scenes change. Both callers have set stage and wave by now; this method leaves them alone.
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  userData->SceneMode = 1;
  frontend::fadeToScene(LoadingScene::createScene(), LoadingScene::FADE_SECONDS);
}
