// The back key closes the topmost closable thing of the screen, or asks whether to leave; and the
// pause the side column's switch (or the back key) puts the game in.
#include "battle/BattleBoard.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/MenuItemToggle.h"
#include "frontend/FrontEndParts.h"
#include "frontend/TitleScene.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"
#include "scene/options/OptionLayer.h"

namespace {
constexpr const char* kIntroMusic = "sound/bgm_intro.mp3";
}  // namespace

void BattleScene::onKeyReleased(int keyCode, engine::Event*) {
  if (keyCode != kBackKey) return;
  playClick();
  if (tutorialRunning()) {
    askToQuitTutorial();
    return;
  }
  // A waiting caption would stand over the leave question and lock the screen: it goes first.
  if (dialogs.blackCaption) {
    removeBlackBG();
    return;
  }
  if (dialogs.mainPopup) {
    // A dialog still sliding in keeps the key to itself.
    dialogs.mainPopup.closeWhenReady();
    return;
  }
  if (isDetailPanelOpen()) {
    showUnitDetailLayer(false);
    return;
  }
  if (tabView.tabViewOpen) {
    showTapMenuContents(false, 0);
    return;
  }
  if (optionLayer && optionLayer->isPanelOpen) {
    // The panel's own dialog (language, back to title) is the topmost thing while it is up.
    if (optionLayer->optionDialog) {
      optionLayer->optionDialog.closeWhenReady();
    } else {
      optionLayer->showOptionPop(false);
    }
    return;
  }
  if (sideColumn.pauseToggle && dataManager->gamePaused) {
    sideColumn.pauseToggle->setSelectedIndex(0);
    pauseCallback();
    return;
  }
  if (sideColumn.pauseToggle && userData->SceneMode == kModeStageBattle) {
    sideColumn.pauseToggle->setSelectedIndex(1);
    pauseCallback();
    return;
  }
  showLeaveConfirmation();
}

void BattleScene::showLeaveConfirmation() {
  const bool lobby = userData->SceneMode == kModeArenaLobby;
  PopupLayer::ButtonAction confirm;
  if (lobby) {
    confirm = [this](engine::Ref* s) { pop_gotoBattleMapCallback(s); };
  } else {
    confirm = [this](engine::Ref* s) {
      if (optionLayer) {
        optionLayer->pop_goToTitleCallback(s);
      } else {
        pop_goToTitleCallback(s);
      }
    };
  }
  showMainPopup(PopupLayer::showPopLayer(screen::text(lobby ? text_id::kLeaveLobbyQuestion : text_id::kTitleQuestion), screen::text(text_id::kCancel),
                                         screen::text(text_id::kOk), [this](engine::Ref* s) { pop_cancelCallback(s); },
                                         confirm, true, true),
                PopupDepth::kFrontSlot);
}

void BattleScene::pauseCallback() {
  setGamePaused(sideColumn.pauseToggle && sideColumn.pauseToggle->getSelectedIndex() == 1);
}

void BattleScene::setGamePaused(bool paused) {
  // The option panel owns the pause: its caption and flag go with it.
  if (optionLayer) {
    optionLayer->setPaused(paused);
    return;
  }
  dataManager->gamePaused = paused;
  engine::Director* director = engine::Director::getInstance();
  if (paused) {
    director->pause();
  } else {
    director->resume();
  }
}

void BattleScene::pop_goToTitleCallback(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
  playClick();
  removePop();
  playMusic(kIntroMusic);
  userData->resumeBattle = false;
  resetAllGlobalSkillCastTime();
  if (board) {
    board->saveAllUnitsData();
    board->saveClearStageValue(false);
  }
  // Starting again from the title plays a normal stage, never the special battle left behind.
  dataManager->BattleType = kBattleStage;
  userData->saveGame(1);
  userData->setBattleScene(nullptr);
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  frontend::fadeToScene(TitleScene::createScene(), kModeChangeFade);
}
