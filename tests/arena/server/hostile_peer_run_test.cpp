// Every request path through the real HTTP client against the hostile server, in each of its ways of
// spoiling a reply, with the lobby open and with no main screen: no currency lost or granted, the
// lists held to their bounds, what is kept for the save held to its bounds, and the lobby answering
// the next request as usual.
#include <iterator>
#include <vector>

#include "HostilePeer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "peer_fixture.h"

namespace arena_server_test {
namespace {

using namespace gameserver;
using hostile_peer::Hostility;

// The game-server requests and the server-time request, the latter as HttpSend sends it with its
// reply going to the same handler, counted as delivered.
std::vector<RequestSender> everyRequest() {
  std::vector<RequestSender> senders(std::begin(kRequestSenders), std::end(kRequestSenders));
  senders.push_back({"time", [](UserData& u) {
                       auto* request = engine::HttpRequest::create();
                       request->setRequestType(engine::HttpRequest::Type::GET);
                       request->setUrl(ServerConfig::instance().timeServer() + "time?");
                       request->setResponseCallback([&u](engine::HttpClient*, engine::HttpResponse* response) {
                         u.onHttpSendResponse(UserData::kServerTimeTag, response);
                         countDeliveredReply();
                       });
                       engine::HttpClient::getInstance()->send(request);
                     }});
  return senders;
}

class HostilePeerRunTest : public PeerTest {
 protected:
  void SetUp() override {
    PeerTest::SetUp();
    ASSERT_TRUE(hostile.listening());
    ASSERT_TRUE(ServerConfig::instance().setGameServer(hostile.baseUrl()));
    ASSERT_TRUE(ServerConfig::instance().setTimeServer(hostile.baseUrl()));
  }
  hostile_peer::HostilePeer hostile{0, 100};
};

TEST_F(HostilePeerRunTest, EveryPathInEveryHostileWayKeepsTheCurrenciesAndTheBounds) {
  loginNewPlayer("Steady");
  const std::string account = user->arenaAccount;
  ASSERT_FALSE(account.empty());
  const std::string address = user->server_addr;
  ASSERT_EQ(address, hostile.baseUrl());
  user->addOrbs(10000 - user->getOrbs());
  RecordingScreen lobby;
  for (const bool withScreen : {true, false}) {
    for (const Hostility hostility : hostile_peer::kHostilities) {
      for (const RequestSender& sender : everyRequest()) {
        SCOPED_TRACE(std::string(sender.path) + ", " + hostile_peer::hostilityName(hostility) +
                     (withScreen ? ", with the lobby" : ", without a screen"));
        user->setBattleScene(withScreen ? &lobby : nullptr);
        user->arenaAccount = account;
        user->server_addr = address;
        user->ArenaMatchType = 1;
        const double orbs = user->getOrbs();
        const double crystals = user->getCrystal();
        hostile.setHostility(hostility);
        sender.send(*user);
        deliver(1);
        if (HasFatalFailure()) return;
        if (std::string(sender.path) == "battle_start") {
          // An accepted entry stays paid; the test pays it back itself to compare.
          if (user->ArenaMatchType == 2) user->addOrbs(100);
          EXPECT_EQ(user->pendingRankedOrbs, 0) << "settled either way";
        }
        EXPECT_EQ(user->getOrbs(), orbs);
        EXPECT_GE(user->getCrystal(), crystals);
        if (user->getCrystal() != crystals) {
          EXPECT_LE(user->getCrystal() - crystals, user->gain_reward * 1.001 + 1) << "credited once at most";
        }
        EXPECT_LE(user->arenaRankList.size(), 1000u);
        EXPECT_LE(user->arenaHistoryList.size(), 50u);
        EXPECT_LE(user->arenaCommentList.size(), 1000u);
        EXPECT_LE(user->arenaAccount.size(), 256u);
        EXPECT_LE(user->arenaNickname.size(), 4u * 16u);
        EXPECT_GE(user->league_enterCost, 0);
      }
    }
  }
  // The server well again: the lobby answers as before.
  hostile.setHostility(Hostility::None);
  user->setBattleScene(&lobby);
  user->arenaAccount = account;
  user->server_addr = address;
  lobby.calls.clear();
  requestBestRanks();
  deliver(1);
  EXPECT_EQ(lobby.calls, (std::vector<std::string>{"ranks 20"}));
}

// One page of 100,000 rows keeps the rows the request asked for, and pages keep appending only up
// to the list's bound.
TEST_F(HostilePeerRunTest, AHugePageKeepsTheRowsAskedForAndTheListItsBound) {
  loginNewPlayer("Counter");
  RecordingScreen lobby;
  user->setBattleScene(&lobby);
  hostile.setHostility(Hostility::HugeCounts);
  user->arenaRankList.clear();
  ::testing::internal::CaptureStderr();
  requestRankPage(21, 20);
  deliver(1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(user->arenaRankList.size(), 20u);
  EXPECT_EQ(said, "kestor: the game server sent 100000 rows of rank_list where 20 were asked; 99980 were dropped\n");
  for (int page = 0; page < 25; ++page) {
    requestRankPage(1, 50);
    deliver(1);
  }
  EXPECT_EQ(user->arenaRankList.size(), 1000u);
}

}  // namespace
}  // namespace arena_server_test
