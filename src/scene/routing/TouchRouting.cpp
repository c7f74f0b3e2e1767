// Every touch of the game screen comes here (after the menus and dialogs had their turn) and goes to
// exactly one receiver: the open battle record panel, the open tab list, the board, the world map or
// the arena lobby.
#include <vector>

#include "arena/ArenaScene.h"
#include "battle/BattleBoard.h"
#include "battle/BattleStates.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "frontend/WorldMapLayer.h"
#include "menus/TapMenuList.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "menus/detail/UnitDetailLayer.h"
#include "scene/BattleScene.h"
#include "scene/records/BattleRecordLayer.h"

namespace {
// Routes touches by fixed precedence: an open record panel comes first, then the tab view with its
// unit detail panel or current list, and only then the receiver for sceneMode. The began, moved
// and ended handlers repeat that order, so a new overlay has to be added at the same place in all
// three. They share touchRoute: began sets the start point and clears the drag flag, and moved
// recomputes the flag from that start. Cancelled touches go to an open detail panel alone.
constexpr int kListenerPriority = 1;
}  // namespace

// The callbacks capture this and fixed-priority listeners do not go away with a node, so both must
// be taken off the dispatcher before the scene is destroyed. touchRoute keeps them for that
// purpose.
void BattleScene::registerListeners() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* touches = engine::EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
  touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
  touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
  touches->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesCancelled(t, e);
  };
  dispatcher->addEventListenerWithFixedPriority(touches, kListenerPriority);
  touchRoute.touchListener = touches;
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](int code, engine::Event* e) { onKeyReleased(code, e); };
  dispatcher->addEventListenerWithFixedPriority(keys, kListenerPriority);
  touchRoute.keyListener = keys;
}

void BattleScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
  if (dataManager->gamePaused || touches.empty()) return;
  if (board && board->battleState == kBattleArenaWaitTouch) {
    // The arena result was shown: any touch leaves for the lobby, unsaved.
    dataManager->BattleType = kBattleStage;
    userData->SceneMode = kModeArenaLobby;
    // Leaving the waiting state before modeChange means a further touch cannot enter this branch a
    // second time.
    board->battleState = kBattleFinished;
    modeChange();
    return;
  }
  // Hiding the explanation also disarms the player's skill buttons during a stage battle, so a
  // touch that arrives here cancels a first tap on a skill.
  showGlobalSkillExp(false, "", "");
  hideItemInfoBoxes();
  touchRoute.touchDragging = false;
  touchRoute.touchStartPoint = touchRoute.touchPoint = touches.front()->getLocation();
  if (recordPanelOpen()) {
    recordLayer->touchBeganCheck(touchRoute.touchPoint);
    return;
  }
  // An open tab view takes the touch even when it has neither a detail panel nor a current list,
  // so nothing reaches the board underneath.
  if (tabView.tabViewOpen) {
    if (isDetailPanelOpen()) {
      detailPanel->touchBeganCheck(touchRoute.touchPoint);
    } else if (tabView.currentList) {
      tabView.currentList->touchBeganCheck(touchRoute.touchPoint);
    }
    return;
  }
  if (sceneMode == kModeStageBattle) {
    if (board) board->touchBeganCheck(touchRoute.touchPoint);
  } else if (sceneMode == kModeWorldMap) {
    // The world map gets the whole touch list and the event, while the other receivers get just
    // the first touch's point.
    if (worldMap) worldMap->touchBeganCheck(touches, event);
  } else if (sceneMode == kModeArenaLobby) {
    if (arenaLobby) arenaLobby->touchBeganCheck(touchRoute.touchPoint);
  }
}

void BattleScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
  if (dataManager->gamePaused || touches.empty()) return;
  touchRoute.touchPoint = touches.front()->getLocation();
  const engine::Vec2 delta = touchRoute.touchPoint - touches.front()->getPreviousLocation();
  // Recomputed on each move: with a start at (100,100) and a finger at (103,104), the distance of
  // 5 is compared with kDragDistance. A second finger in the same event, or a return close to the
  // start, turns dragging off again.
  touchRoute.touchDragging = touches.size() == 1 && touchRoute.touchStartPoint.distance(touchRoute.touchPoint) > kDragDistance;
  if (recordPanelOpen()) {
    recordLayer->touchMoveCheck(delta);
    return;
  }
  if (tabView.tabViewOpen) {
    if (isDetailPanelOpen()) {
      detailPanel->touchMoveCheck(delta, touchRoute.touchPoint);
    } else if (tabView.currentList) {
      tabView.currentList->touchMoveCheck(delta, touchRoute.touchPoint);
    }
    return;
  }
  if (sceneMode == kModeStageBattle) {
    // A touch that stays near where it began never scrolls the board.
    if (board && touchRoute.touchDragging) board->touchMoveCheck(delta);
  } else if (sceneMode == kModeWorldMap) {
    if (worldMap) worldMap->touchMoveCheck(touches, event);
  } else if (sceneMode == kModeArenaLobby) {
    if (arenaLobby && touchRoute.touchDragging) arenaLobby->touchMoveCheck(delta, touchRoute.touchPoint);
  }
}

void BattleScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
  if (dataManager->gamePaused || touches.empty()) return;
  // The start point moves to the release point, while touchDragging keeps its last value until the
  // next touch begins.
  touchRoute.touchStartPoint = touchRoute.touchPoint = touches.front()->getLocation();
  if (recordPanelOpen()) {
    recordLayer->touchEndCheck(touchRoute.touchPoint);
    return;
  }
  if (tabView.tabViewOpen) {
    if (isDetailPanelOpen()) {
      detailPanel->touchEndCheck(touchRoute.touchPoint);
    } else if (tabView.currentList) {
      tabView.currentList->touchEndCheck(touchRoute.touchPoint);
    }
    return;
  }
  if (sceneMode == kModeStageBattle) {
    if (board) board->touchEndCheck(touchRoute.touchPoint);
  } else if (sceneMode == kModeWorldMap) {
    if (worldMap) worldMap->touchEndCheck(touches, event);
  } else if (sceneMode == kModeArenaLobby) {
    if (arenaLobby) arenaLobby->touchEndCheck(touchRoute.touchPoint);
  }
}

// There is no pause check here, so the detail panel hears of a cancelled touch even while the game
// is paused.
void BattleScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (touches.empty()) return;
  if (tabView.tabViewOpen && isDetailPanelOpen()) detailPanel->touchCancelCheck();
}

// A missing layer counts as closed, which is why the handlers use recordLayer without a null check
// once this returns true.
bool BattleScene::recordPanelOpen() const { return recordLayer && recordLayer->isPanelOpen; }
