#pragma once
// The game-server client through the real HTTP client against the test game server on 127.0.0.1,
// with a stand-in main screen whose hooks send what the real screen's would.
#include "ArenaPeer.h"
#include "model/server/ServerConfig.h"
#include "server_fixture.h"

namespace arena_server_test {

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
