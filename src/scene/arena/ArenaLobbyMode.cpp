// The arena lobby mode of the main screen: the arena entry's question, the lobby's build with its
// info bar and exit, and the ways back out of the lobby.
#include "arena/ArenaScene.h"
#include "battle/BattleBoard.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/ScreenLabels.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

using engine::Vec2;

namespace {

constexpr const char* kIntroMusic = "sound/bgm_intro.mp3";
constexpr int kLobbyDepth = 7;
constexpr int kEnterQuestionText = 10187;
constexpr float kInfoBarY = 30.f;
constexpr float kExitMenuY = 17.f;
constexpr float kExitButtonX = 253.f;

// The cast lets a null sender, or one that is no menu item, pass without effect.
void disable(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
}

}  // namespace

void BattleScene::buildArenaLobbyMode() {
  NativeUtils::sendAdbrixRetention("ArenaStart");
  playMusic(kIntroMusic);
  // The info bar is built first, so if the lobby can't be created below, the exit button can still
  // be there.
  addArenaInfoUI();
  arenaLobby = engine::create<ArenaScene>();
  if (!arenaLobby) return;
  // The lobby gets its way back to this screen before it is added as a child, so the pointer is
  // set by the time the lobby becomes part of the scene.
  arenaLobby->mainScreen = this;
  arenaLobby->setPosition(0, 0);
  addChild(arenaLobby, kLobbyDepth);
}

void BattleScene::addArenaInfoUI() {
  auto* frames = engine::SpriteFrameCache::getInstance();
  // The sheets must be in the cache before the sprites below are created, because those are looked
  // up by frame name.
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/arenaScene.plist");
  frames->addSpriteFramesWithFile("ui/arenaInfoBar.plist");
  // The exit button hangs on this bar by way of arenaInfoBar, so without either of them the lobby
  // has no exit button.
  if (!infoPanels.infoBar) return;
  arenaInfoBar = engine::Sprite::createWithSpriteFrameName("stage_InfoBG2.png");
  if (!arenaInfoBar) return;
  arenaInfoBar->setPosition(infoPanels.infoBar->getContentSize().width / 2, kInfoBarY);
  infoPanels.infoBar->addChild(arenaInfoBar, 1);
  if (auto* title = engine::Sprite::createWithSpriteFrameName("arena_titleSpr.png")) {
    title->setAnchorPoint(Vec2(0, 0));
    title->setPosition(72, 0);
    arenaInfoBar->addChild(title, 2);
  }
  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_small2_n.png");
  auto* selected = engine::Sprite::createWithSpriteFrameName("btn_small2_s.png");
  auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_small2_n.png");
  // The item needs all three faces; if one is missing, the bar stays up with its title but without
  // an exit.
  if (!normal || !selected || !disabled) return;
  stageBar.exitButton = engine::MenuItemSprite::create(normal, selected, disabled,
                                              [this](engine::Ref* sender) { arenaExitCallback(sender); });
  if (!stageBar.exitButton) return;
  const engine::Size size = stageBar.exitButton->getContentSize();
  stageBar.exitCaption = screen_text::makeLabel(dataManager->getLocalStringData(text_id::kExit), screen_text::kTextFont, 18,
                                       engine::Color3B::WHITE, screen_text::Shadow::Soft);
  if (stageBar.exitCaption) {
    stageBar.exitCaption->setPosition(size.width / 2, size.height / 2 + 4);
    stageBar.exitButton->addChild(stageBar.exitCaption, 1);
  }
  stageBar.exitButton->setPosition(kExitButtonX, 0);
  // A plain menu: it keeps the touches that start on the button from the lobby below.
  if (engine::Menu* menu = engine::Menu::create(stageBar.exitButton, nullptr)) {
    // The button's x counts from the menu's position: with an info bar 640 wide the menu is at 320
    // and the button at 320 + 253 = 573, measured inside arenaInfoBar.
    menu->setPosition(infoPanels.infoBar->getContentSize().width / 2, kExitMenuY);
    arenaInfoBar->addChild(menu, 1);
  }
}

// Only asks: the battle and the mode stay as they are until the OK button runs
// pop_entetArenaLeagueCallback.
void BattleScene::entetArenaLeagueCallback(engine::Ref*) {
  playClick();
  removePop();
  showMainPopup(PopupLayer::showPopLayer(
      dataManager->getLocalStringData(kEnterQuestionText), dataManager->getLocalStringData(text_id::kCancel),
      dataManager->getLocalStringData(text_id::kOk), [this](engine::Ref* s) { pop_cancelCallback(s); },
      [this](engine::Ref* s) { pop_entetArenaLeagueCallback(s); }, true, true));
}

void BattleScene::pop_entetArenaLeagueCallback(engine::Ref* sender) {
  // A second tap on the closing dialog finds the slot empty.
  if (!dialogs.mainPopup) return;
  // The pressed button is switched off before the dialog starts to close, so it takes no further
  // tap on the way out.
  disable(sender);
  playClick();
  removePop();
  // The running battle is marked finished before the save and the mode change that follow.
  if (board) board->battleState = kBattleFinished;
  userData->saveGame(1);
  // Set after the save, which therefore runs with the old mode, and before modeChange, which comes
  // last so that the new mode is already in place.
  userData->SceneMode = kModeArenaLobby;
  // The user data lets go of this scene before the mode changes, so it doesn't keep pointing at a
  // screen that is being left.
  userData->setBattleScene(nullptr);
  modeChange();
}

void BattleScene::arenaExitCallback(engine::Ref*) {
  // During the tutorial or a pause the tap is ignored entirely, without even the click sound.
  if (tutorialRunning() || dataManager->gamePaused) return;
  playClick();
  removePop();
  showMainPopup(PopupLayer::showPopLayer(
      dataManager->getLocalStringData(text_id::kLeaveLobbyQuestion), dataManager->getLocalStringData(text_id::kCancel),
      dataManager->getLocalStringData(text_id::kOk), [this](engine::Ref* s) { pop_cancelCallback(s); },
      [this](engine::Ref* s) { pop_gotoBattleMapCallback(s); }, true, true));
}

// Closes the notice and stays in the lobby, going back to its tab 0; showBattle_findError uses it
// when no opponent was found.
void BattleScene::pop_cancelAndHomeCallback(engine::Ref* sender) {
  disable(sender);
  playClick();
  removePop();
  if (arenaLobby) arenaLobby->changeMainMenuScene(true, 0);
}

void BattleScene::showMainMenuView(bool show) {
  const float w = dataManager->designSize.width;
  // The tab menus are centred on the bottom bar, the side menu on the screen; without a bar the
  // screen's centre serves for both, 320 on a width of 640.
  const float barCentre = bottomBar ? bottomBar->getContentSize().width / 2 : w / 2;
  if (show) {
    // The tab menu and its closing counterpart swap places: one stands at the bar's centre while
    // the other is parked at kParkedX, so both branches must move both of them.
    if (tabView.tabMenu) tabView.tabMenu->setPositionX(barCentre);
    if (tabView.closeTabMenu) tabView.closeTabMenu->setPositionX(kParkedX);
    if (sideColumn.sideMenu) sideColumn.sideMenu->setPositionX(w / 2);
  } else {
    if (tabView.tabMenu) tabView.tabMenu->setPositionX(kParkedX);
    if (sideColumn.sideMenu) sideColumn.sideMenu->setPositionX(kParkedX);
    if (tabView.closeTabMenu) tabView.closeTabMenu->setPositionX(barCentre);
  }
}
