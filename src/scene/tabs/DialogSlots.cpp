// The main screen's two dialog slots, the dimmed caption, the self-closing notices and the standard
// answers that close a dialog or leave the screen.
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItem.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

namespace {
// Switches off the pressed button so that a second tap cannot run the same answer again. The cast
// gives null for a null sender or one that is not a menu item, and nothing happens then.
void disable(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
}
}  // namespace

void BattleScene::removePop() { dialogs.mainPopup.close(); }
void BattleScene::removeSubPop() { dialogs.subPopup.close(); }

void BattleScene::showMainPopup(PopupLayer* dialog) { dialogs.mainPopup.open(this, dialog); }

// Uses the same slot as the overload above, but at the caller's depth instead of the slot's own
// kMainSlot.
void BattleScene::showMainPopup(PopupLayer* dialog, int depth) { dialogs.mainPopup.openAt(this, dialog, depth); }

void BattleScene::showSubPopup(PopupLayer* dialog) { dialogs.subPopup.open(this, dialog); }

// Timed notices are placed straight on the screen and take up neither dialog slot, so removePop()
// and removeSubPop() do not reach them.
void BattleScene::showSimplePop(const std::string& text, float seconds, const engine::Color3B& colour) {
  PopupSlot::place(this, PopupLayer::showPopLayer(text, seconds, colour), PopupDepth::kTimedNotice);
}

void BattleScene::showNotiPop(const std::string& text, float seconds, const engine::Color3B& colour) {
  PopupSlot::place(this, PopupLayer::showNotiPopLayer(text, seconds, colour, false), PopupDepth::kTimedNotice);
}

void BattleScene::showBlackBG(const std::string& text) {
  removeBlackBG();
  dialogs.blackCaption.open(this, PopupLayer::showBlankPop(text));
}

void BattleScene::removeBlackBG() { dialogs.blackCaption.closeBlank(); }

void BattleScene::pop_cancelCallback(engine::Ref* sender) {
  // With no main dialog open the tap is dropped before the click sound and before the button is
  // disabled.
  if (!dialogs.mainPopup) return;
  disable(sender);
  playClick();
  removePop();
}

void BattleScene::pop_cancelAndQuitCallback(engine::Ref* sender) {
  disable(sender);
  playClick();
  removePop();
  // The save runs while SceneMode and BattleType still hold their old values;
  // pop_gotoWorldMapCallback() saves after changing them.
  userData->saveGame(1);
  userData->SceneMode = kModeStageBattle;
  // The stage battle it returns to is a normal one, whatever battle the lobby was entered from.
  dataManager->BattleType = kBattleStage;
  userData->setBattleScene(nullptr);
  modeChange();
}

void BattleScene::pop_gotoBattleMapCallback(engine::Ref*) {
  // Leaving is refused while the game is paused. This way out closes no dialog and does not call
  // saveGame().
  if (dataManager->gamePaused) return;
  playClick();
  userData->SceneMode = kModeStageBattle;
  dataManager->BattleType = kBattleStage;
  modeChange();
}

void BattleScene::pop_gotoWorldMapCallback(engine::Ref*) {
  if (dataManager->gamePaused) return;
  playClick();
  userData->SceneMode = kModeWorldMap;
  userData->resumeBattle = false;
  // The board may be null. Its units and stage are stored before saveGame(1) below, so the save
  // comes after them.
  if (board) {
    board->saveAllUnitsData();
    board->saveClearStageValue(false);
  }
  resetAllGlobalSkillCastTime();
  // The world map's stage buttons lead to normal stages only.
  dataManager->BattleType = kBattleStage;
  userData->saveGame(1);
  modeChange();
}

void BattleScene::removeSpr(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

void BattleScene::stopParticle(engine::Node* node) { PopupLayer::stopParticle(node); }
