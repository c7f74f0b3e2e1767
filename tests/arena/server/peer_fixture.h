#pragma once
// The game-server client through the real HTTP client against the test game server on 127.0.0.1,
// with a stand-in main screen whose hooks send what the real screen's would.
#include <functional>

#include "ArenaPeer.h"
#include "model/server/ServerConfig.h"
#include "server_fixture.h"

namespace arena_server_test {

// Every game-server request, each as the game sends it, with the path it goes to; a ranked entry
// pays its 100 orbs first, as the lobby does.
struct RequestSender {
  const char* path;
  std::function<void(UserData&)> send;
};

inline const RequestSender kRequestSenders[] = {
    {"kestor_server_info_get", [](UserData&) { gameserver::requestServerInfo(); }},
    {"account_create", [](UserData&) { gameserver::requestAccountCreate("Someone Else"); }},
    {"my_info_get", [](UserData&) { gameserver::requestMyInfo(); }},
    {"my_info_get", [](UserData&) { gameserver::requestMyLeagueInfo(); }},
    {"rank_list", [](UserData&) { gameserver::requestBestRanks(); }},
    {"rank_list", [](UserData&) { gameserver::requestRankPage(501, 50); }},
    {"battle_history_list", [](UserData&) { gameserver::requestBattleHistory(); }},
    {"comment_list", [](UserData&) { gameserver::requestCommentList("Knight0002"); }},
    {"player_info_get", [](UserData&) { gameserver::requestPlayerInfo("Knight0002"); }},
    {"report_modify", [](UserData&) { gameserver::requestReport("Knight0002"); }},
    {"comment_modify", [](UserData&) { gameserver::requestCommentModify("Knight0002", "gg"); }},
    {"battle_start",
     [](UserData& u) {
       u.addOrbs(-100);
       u.pendingRankedOrbs = 100;
       gameserver::requestBattleStart(100);
     }},
    {"battle_end_modify", [](UserData& u) { gameserver::requestBattleEnd(true, "Knight0002", u.win, u.defeat, u.point); }},
    {"my_info_modify", [](UserData&) { gameserver::requestMyInfoModify(); }},
    {"my_away_info_modify", [](UserData&) { gameserver::requestMyAwayInfoModify(); }},
};


// Answers the login hooks with the requests the main screen sends at those moments.
class LoginScreen : public RecordingScreen {
 public:
  std::string nickname = "Newcomer";
  void check_serverLogin() override {
    RecordingScreen::check_serverLogin();
    UserData* u = UserData::getInstance();
    if (u->arenaAccount.empty() || u->arenaAccount == UserData::kNoAccount) {
      gameserver::requestAccountCreate(nickname);
    } else {
      gameserver::requestMyInfo();
      gameserver::requestMyInfoModify();
    }
    gameserver::requestBestRanks();
  }
  void showAccountCreateSuccess() override {
    RecordingScreen::showAccountCreateSuccess();
    gameserver::requestMyInfoModify();
    gameserver::requestMyLeagueInfo();
  }
  void updataMyRankingInfo() override {
    RecordingScreen::updataMyRankingInfo();
    gameserver::requestMyAwayInfoModify();
  }
};

class PeerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(peer.listening());
    ServerConfig::reset();
    ASSERT_TRUE(ServerConfig::instance().setGameServer(peer.baseUrl()));
    DataManager::destroyInstance();
    UserData::releaseInstance();
    user = UserData::getInstance();
    user->setBattleScene(&screen);
  }
  void TearDown() override {
    // A request the strict test server refused is a fault of the client.
    for (const std::string& refused : peer.refusals()) ADD_FAILURE() << "the test game server refused " << refused;
    if (user) user->setBattleScene(nullptr);
    UserData::releaseInstance();
    DataManager::destroyInstance();
    ServerConfig::reset();
    EngineTest::TearDown();
  }

  // Runs frames until the client has delivered `count` more replies (or a generous bound passes,
  // which fails the test): the replies come from the peer's threads, so no fixed frame count fits.
  void deliver(uint64_t count) {
    const uint64_t target = gameserver::repliesDelivered() + count;
    framesUntil([&] { return gameserver::repliesDelivered() >= target; }, "a reply never came");
  }
  // The full login of a new player: server list, account, uploads, league, top ranks.
  void loginNewPlayer(const std::string& nickname) {
    screen.nickname = nickname;
    gameserver::requestServerInfo();
    deliver(1);  // server list: account_create and the top 20 go out
    deliver(2);  // both; account_create sends my_info_modify and my_leagueInfo_get
    deliver(2);
  }

  arena_peer::ArenaPeer peer{0, 1000};
  UserData* user = nullptr;
  LoginScreen screen;
};

}  // namespace arena_server_test
