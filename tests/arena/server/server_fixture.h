/*
 * Lets tests drive the game-server client without a network. A test calls a request function,
 * reads what went out through lastSent(), then ends the request with answer() or fail(), which
 * also run the frame in which the reply is handled. The effects show in the shared UserData and,
 * if a test attached the screen, in its ordered list of calls. The transport and both singletons
 * are set up anew for each test and torn down after it, so a test must attach the screen itself.
 */
#pragma once
// The game-server client against the engine's test transport: requests are read as they were sent,
// replies are answered by hand, and a recording main screen stands in for the real one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerReplies.h"
#include "arena/server/GameServerRequests.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace arena_server_test {

// Records every hook the replies call, in order, with the argument where there is one.
class RecordingScreen : public BattleSceneServices, public ArenaReplyScreen {
 public:
  // Answers to the two queries below, which a test can change before a reply arrives. Asking them
  // leaves no entry in calls.
  bool lobby = true;
  bool infoPanel = false;
  // Grows until a test clears it, so a test that checks several replies in turn has to empty it
  // between them.
  std::vector<std::string> calls;

  // These two do nothing and are not recorded, so they cannot disturb a comparison with the exact
  // list of calls.
  void setRemainTime() override {}
  void updateQuestGoalValue(int, double) override {}

  bool hasArenaLobby() const override { return lobby; }
  bool hasOpponentInfoPanel() const override { return infoPanel; }
  void showServerOutPop() override { calls.push_back("serverOut"); }
  void check_serverLogin() override { calls.push_back("login"); }
  void showID_duplication() override { calls.push_back("duplicate"); }
  void showID_createError() override { calls.push_back("createError"); }
  void showAccountCreateSuccess() override { calls.push_back("created"); }
  void show_getMyInfoError(int text) override { calls.push_back("myInfoError " + std::to_string(text)); }
  void updataMyRankingInfo() override { calls.push_back("ranking"); }
  void updateLeagueRewardInfo() override { calls.push_back("league"); }
  void reloadRankList(int count) override { calls.push_back("ranks " + std::to_string(count)); }
  void reloadMatchHistory() override { calls.push_back("history"); }
  void reloadCommentHistory(int count) override { calls.push_back("comments " + std::to_string(count)); }
  void hiddenLoadingLabel() override { calls.push_back("hideLoading"); }
  void reloadTargetUserDetailInfo() override { calls.push_back("opponentUnits"); }
  void addEnemyInfoData(const ArenaSimpleUserInfo& e) override { calls.push_back("opponentPanel " + e.nickname); }
  void showArenaNotice(int text) override { calls.push_back("notice " + std::to_string(text)); }
  // The recorded word differs from the method's name, so tests look for "removeCaption".
  void removeBlackBG() override { calls.push_back("removeCaption"); }
  void showBattle_findError() override { calls.push_back("noOpponent"); }
  void reloadImageAndStart() override { calls.push_back("start"); }
  void showBattleArenaResult() override { calls.push_back("result"); }
};

class ServerClientTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http.install();
    // Both singletons are dropped before the first use, so nothing an earlier test left in memory
    // is carried over.
    DataManager::destroyInstance();
    UserData::releaseInstance();
    user = UserData::getInstance();
    // Request urls start with this address and many bodies carry this account, so the expected
    // texts in the tests depend on both values.
    user->server_addr = "http://game.test/";
    user->arenaAccount = "acc-1";
  }
  void TearDown() override {
    // The screen is detached while the UserData still exists, since the next line releases it. The
    // pointer is null if SetUp did not get that far.
    if (user) user->setBattleScene(nullptr);
    UserData::releaseInstance();
    DataManager::destroyInstance();
    http.uninstall();
    EngineTest::TearDown();
  }

  void attachScreen() { user->setBattleScene(&screen); }
  void detachScreen() { user->setBattleScene(nullptr); }

  // Answers the oldest pending request of the tag and runs the frame that delivers it.
  void answer(const char* tag, const std::string& body, int status = 200) {
    engine::HttpRequest* request = http.pendingWithTag(tag);
    // A failed ASSERT leaves only this helper, not the calling test, which runs on with no reply
    // delivered.
    ASSERT_NE(request, nullptr) << "no pending " << tag;
    http.answer(request, status, body);
    frames(1);
  }
  // Ends the oldest pending request of the tag as a failed transfer, with neither status nor body,
  // and runs the frame that reports it.
  void fail(const char* tag) {
    engine::HttpRequest* request = http.pendingWithTag(tag);
    ASSERT_NE(request, nullptr) << "no pending " << tag;
    http.fail(request, "timed out");
    frames(1);
  }
  // Needs at least one request sent before, as back() on an empty list is undefined.
  const engine::testing::TestHttpTransport::Sent& lastSent() const { return http.sent().back(); }

  engine::testing::TestHttpTransport http;
  UserData* user = nullptr;
  RecordingScreen screen;
};

}  // namespace arena_server_test
