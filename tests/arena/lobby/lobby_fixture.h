#pragma once
// The arena lobby against the test game server on 127.0.0.1 through the real HTTP client. The lobby
// stands on a host layer that plays the main screen's part: it keeps a real main dialog slot and the
// waiting caption, and answers the replies' hooks the way the main screen does (rebuilding the
// lobby's lists, the opponent's panel and page 4), recording what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArenaPeer.h"
#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaScene.h"
#include "arena/CommentInfoLayer.h"
#include "arena/CommentListLayer.h"
#include "arena/HistoryInfoLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/UserDetailsLayer.h"
#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerReplies.h"
#include "arena/server/GameServerRequests.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/io/Files.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"
#include "model/server/ServerConfig.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "popups/PopupSlot.h"

namespace lobby_test {

class LobbyHostLayer : public engine::Layer,
                       public ArenaLobbyHost,
                       public ArenaReplyScreen,
                       public BattleSceneServices {
 public:
  static LobbyHostLayer* create() { return engine::create<LobbyHostLayer>(); }
  using engine::Layer::init;

  ArenaScene* lobby = nullptr;
  PopupSlot mainSlot{PopupDepth::kMainSlot};
  PopupSlot caption{PopupDepth::kTimedNotice};
  bool loadingShown = false;
  bool menusShown = true;
  bool tabMenuShown = false;
  std::vector<std::string> calls;

  bool called(const std::string& call) const { return std::count(calls.begin(), calls.end(), call) > 0; }
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  // --- ArenaLobbyHost ---
  PopupLayer* mainDialog() const override { return mainSlot.get(); }
  void removePop() override { mainSlot.close(); }
  void showMainPopup(PopupLayer* dialog) override { mainSlot.open(this, dialog); }
  void showSimplePop(const std::string& text, float seconds, const engine::Color3B& colour) override {
    calls.push_back("message " + text);
    PopupSlot::place(this, PopupLayer::showPopLayer(text, seconds, colour), PopupDepth::kTimedNotice);
  }
  void showBlackBG(const std::string& text) override {
    calls.push_back("caption " + text);
    caption.closeBlank();
    caption.open(this, PopupLayer::showBlankPop(text));
  }
  void showLoadingLabel() override { loadingShown = true; }
  void showMainMenuView(bool shown) override { menusShown = shown; }
  void setTabMenuShown(bool shown) override { tabMenuShown = shown; }
  void sendMyArenaAccountInfo() override {
    calls.push_back("upload");
    gameserver::requestMyInfoModify();
  }
  void modeChange() override { calls.push_back("modeChange"); }

  // --- ArenaReplyScreen: as the main screen answers them ---
  bool hasArenaLobby() const override { return lobby != nullptr; }
  bool hasOpponentInfoPanel() const override { return lobby && lobby->opponentInfoPanel; }
  void updateLeagueRewardInfo() override {
    if (lobby) lobby->updateLeagueRewardInfo();
  }
  void reloadRankList(int count) override {
    calls.push_back("ranks " + std::to_string(count));
    if (lobby && lobby->rankerList) lobby->rankerList->reloadRankerList(count);
    hiddenLoadingLabel();
  }
  void reloadMatchHistory() override {
    calls.push_back("history");
    if (lobby && lobby->historyList) lobby->historyList->reloadHistoryList();
    hiddenLoadingLabel();
  }
  void reloadCommentHistory(int count) override {
    calls.push_back("comments " + std::to_string(count));
    if (lobby && lobby->commentList) lobby->commentList->reloadCommentList(count);
    hiddenLoadingLabel();
  }
  void hiddenLoadingLabel() override { loadingShown = false; }
  void reloadTargetUserDetailInfo() override {
    calls.push_back("opponent");
    if (!lobby) return;
    if (lobby->userDetailsList) lobby->userDetailsList->reloadUnitInfoList();
    lobby->changeMainMenuScene(false, ArenaScene::kTabOpponentUnits);
  }
  void addEnemyInfoData(const ArenaSimpleUserInfo& entry) override {
    if (lobby && lobby->opponentInfoPanel) lobby->opponentInfoPanel->addEnemyInfoData(entry);
  }
  void showArenaNotice(int text) override { calls.push_back("notice " + std::to_string(text)); }
  void removeBlackBG() override {
    calls.push_back("captionRemoved");
    caption.closeBlank();
  }
  void showBattle_findError() override { calls.push_back("noOpponent"); }
  void reloadImageAndStart() override { calls.push_back("start"); }

  // --- BattleSceneServices ---
  void setRemainTime() override {}
  void updateQuestGoalValue(int, double) override {}
};

class LobbyTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(peer.listening());
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assetDir(), KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
    engine::clearMissingAssets();
    const std::string click = assetDir() + "/" + ArenaScene::kClickSound;
    std::filesystem::create_directories(std::filesystem::path(click).parent_path());
    std::ofstream(click) << "sound";
    ServerConfig::reset();
    ASSERT_TRUE(ServerConfig::instance().setGameServer(peer.baseUrl()));
    DataManager::destroyInstance();
    UserData::releaseInstance();
    dataManager = DataManager::getInstance();
    dataManager->designSize = engine::Size(640, 1136);
    user = UserData::getInstance();
    user->server_addr = peer.baseUrl();

    host = LobbyHostLayer::create();
    scene()->addChild(host);
    user->setBattleScene(host);
    lobby = new ArenaScene();
    ASSERT_TRUE(lobby->init());
    lobby->autorelease();
    lobby->mainScreen = host;
    host->lobby = lobby;
    host->addChild(lobby, 7);
  }

  void TearDown() override {
    // A request the strict test server refused is a fault of the client.
    for (const std::string& refused : peer.refusals()) ADD_FAILURE() << "the test game server refused " << refused;
    if (user) user->setBattleScene(nullptr);
    if (host) host->removeFromParent();
    frames(1);
    UserData::releaseInstance();
    DataManager::destroyInstance();
    ServerConfig::reset();
    engine::Files::instance().setSearchPaths(savedPaths_);
    EngineTest::TearDown();
  }

  // Runs frames until the client has delivered `count` more replies (or a generous bound passes,
  // which fails the test): the replies come from the peer's threads, so no fixed frame count fits.
  void deliver(uint64_t count) {
    const uint64_t target = gameserver::repliesDelivered() + count;
    framesUntil([&] { return gameserver::repliesDelivered() >= target; }, "a reply never came");
  }
  // Runs frames until the peer holds `count` requests.
  void waitHeld(size_t count) {
    framesUntil([&] { return peer.heldCount() >= count; }, "the request never reached the peer");
  }

  // A registered player with the league values of the lowest league and the top 20 shown.
  void login(const std::string& nickname = "Tester") {
    gameserver::requestAccountCreate(nickname);
    deliver(1);
    ASSERT_FALSE(user->arenaAccount.empty());
    gameserver::requestMyInfoModify();
    gameserver::requestMyLeagueInfo();
    gameserver::requestBestRanks();
    deliver(3);
    host->calls.clear();
  }

  // The bodies the peer received on a path.
  std::vector<std::string> bodies(const std::string& path) const { return peer.bodiesOf(path); }

  // The dialog's left (0, cancel) or right (1, confirm) button: the sprite buttons of its panel's
  // menus, from left to right.
  static engine::MenuItemSprite* dialogButton(PopupLayer* dialog, size_t n) {
    if (!dialog || !dialog->panel) return nullptr;
    std::vector<engine::MenuItemSprite*> buttons;
    for (engine::Node* child : dialog->panel->getChildren()) {
      if (!dynamic_cast<engine::Menu*>(child)) continue;
      for (engine::Node* item : child->getChildren()) {
        if (auto* button = dynamic_cast<engine::MenuItemSprite*>(item)) buttons.push_back(button);
      }
    }
    std::sort(buttons.begin(), buttons.end(),
              [](engine::Node* a, engine::Node* b) { return a->getPositionX() < b->getPositionX(); });
    return n < buttons.size() ? buttons[n] : nullptr;
  }
  // Lets a dialog finish sliding in.
  void settle() { tick(0.6f); }
  std::string text(int id) const { return dataManager->getLocalStringData(id); }

  arena_peer::ArenaPeer peer{0, 1000};
  DataManager* dataManager = nullptr;
  UserData* user = nullptr;
  LobbyHostLayer* host = nullptr;
  ArenaScene* lobby = nullptr;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace lobby_test
