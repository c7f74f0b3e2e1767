#pragma once
// The arena lists and record panels on their own: a fresh data manager and player state with the
// bundled and generated art, a lobby that is built but not set up (its record fields and callbacks
// are what the lists use), a recording main screen behind it, and the test HTTP transport for the
// requests the lists and the lobby send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaScene.h"
#include "arena/ArenaUnitPanelHost.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/base/RefPtr.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"
#include "../../common/game_test.h"

namespace lists_test {

// The main screen as the lobby and the unit grid see it; it records what it is asked.
class RecordingMainScreen : public ArenaLobbyHost, public ArenaUnitPanelHost {
 public:
  PopupLayer* mainDialog() const override { return nullptr; }
  void removePop() override {}
  void showMainPopup(PopupLayer*) override {}
  void showSimplePop(const std::string&, float, const engine::Color3B&) override {}
  void showBlackBG(const std::string&) override {}
  void showLoadingLabel() override { ++loadingCaptions; }
  void showMainMenuView(bool) override {}
  void setTabMenuShown(bool shown) override { tabMenuShown = shown; }
  void sendMyArenaAccountInfo() override {}
  void modeChange() override {}
  bool showArenaUnitDetail(Unit* unit, int index) override {
    if (!hasPanel) return false;
    shownUnit = unit;
    shownIndex = index;
    return true;
  }

  int loadingCaptions = 0;
  bool tabMenuShown = false;
  bool hasPanel = true;
  // Held as the detail panel holds the unit it shows.
  engine::RefPtr<Unit> shownUnit;
  int shownIndex = -1;
};

class ListsTest : public game_test::GameTest {
 protected:
  static constexpr float W = 640;
  static constexpr float H = 1136;

  void SetUp() override {
    GameTest::SetUp();
    dataManager->designSize = engine::Size(W, H);
    userData = UserData::getInstance();
    userData->server_addr = "http://game.test/";
    userData->arenaAccount = "acc-1";
    userData->arenaNickname = "me";
    lobby = engine::RefPtr<ArenaScene>(new ArenaScene());
    lobby->release();
    lobby->mainScreen = &screen;
  }

  void TearDown() override {
    screen.shownUnit = nullptr;
    lobby = nullptr;
    GameTest::TearDown();
  }

  // A list built as the lobby builds it, standing in the running scene.
  template <class List>
  List* addList(engine::Vec2 position = engine::Vec2()) {
    auto* list = new List();
    EXPECT_TRUE(list->init());
    list->lobby = lobby.get();
    list->setPosition(position);
    scene()->addChild(list, 10);
    list->release();
    return list;
  }

  // A ranking or history entry with every value derived from i.
  static ArenaSimpleUserInfo entry(int i) {
    ArenaSimpleUserInfo e;
    e.ranking = i + 1;
    e.nickname = "p" + std::to_string(i);
    e.win = 10 + i;
    e.defeat = 20 + i;
    e.point = 30 + i;
    e.commentCount = i % 7;
    e.reportCount = i % 3;
    e.greeting = "hi " + std::to_string(i);
    return e;
  }
  void fillRanks(int from, int count) {
    for (int i = from; i < from + count; ++i) userData->arenaRankList.push_back(entry(i));
  }

  int effects(const char* sound) const {
    int n = 0;
    for (const auto& call : audio().calls()) n += call.kind == engine::HeadlessAudio::Call::Kind::PlayEffect && call.file == sound;
    return n;
  }
  // The requests sent to a path of the game server.
  std::vector<std::string> bodiesTo(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& sent : http.sent()) {
      if (sent.url == "http://game.test/" + path) bodies.push_back(sent.body);
    }
    return bodies;
  }
  // A finger down and up on the bar, a little above its lower edge in the middle.
  static void tapBar(const engine::MenuItemSprite* bar) {
    const engine::Vec2 at = bar->convertToWorldSpace(engine::Vec2(bar->getContentSize().width / 2, 10));
    engine::testing::touchBegan(at);
    engine::testing::touchEnded(at);
  }
  static std::string text(const engine::Label* label) { return label ? label->getString() : "<none>"; }

  UserData* userData = nullptr;
  RecordingMainScreen screen;
  engine::RefPtr<ArenaScene> lobby;
};

}  // namespace lists_test
