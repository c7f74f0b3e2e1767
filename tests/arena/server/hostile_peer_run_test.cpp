// Every request path through the real HTTP client against the hostile server, in each of its ways of
// spoiling a reply, with the lobby open and with no main screen: no currency lost or granted, the
// lists held to their bounds, what is kept for the save held to its bounds, and the lobby answering
// the next request as usual.
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The hostile server runs in a process of its own, so that this process's peak memory is the
// game's alone (bench/hostile_bench measures it). That process is not this one's child but its
// grandchild, left to the system: the resource use of a child this process reaps would count in its
// own as its parent sees it.
class HostilePeerRunTest : public PeerTest {
 protected:
  void SetUp() override {
    PeerTest::SetUp();
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t starter = fork();
    if (starter == 0) {
      if (fork() != 0) _exit(0);
      close(toChild[1]);
      close(toParent[0]);
      hostile_peer::HostilePeer hostile{0, 100};
      const std::string url = hostile.listening() ? hostile.baseUrl() : std::string();
      if (write(toParent[1], url.data(), url.size()) != static_cast<ssize_t>(url.size())) _exit(2);
      close(toParent[1]);
      char end;
      while (read(toChild[0], &end, 1) > 0) {
      }
      _exit(0);  // the test has closed its end
    }
    ASSERT_EQ(waitpid(starter, nullptr, 0), starter);
    close(toChild[0]);
    close(toParent[1]);
    keepAlive_ = toChild[1];
    char url[64] = {};
    ASSERT_GT(read(toParent[0], url, sizeof url - 1), 0);
    close(toParent[0]);
    url_ = url;
    ASSERT_TRUE(ServerConfig::instance().setGameServer(url_));
    ASSERT_TRUE(ServerConfig::instance().setTimeServer(url_));
  }
  void TearDown() override {
    if (keepAlive_ >= 0) close(keepAlive_);  // the server ends when it sees the pipe close
    PeerTest::TearDown();
  }
  void setHostility(Hostility hostility) {
    httplib::Client client("127.0.0.1", std::stoi(url_.substr(url_.rfind(':') + 1)));
    const httplib::Result set = client.Post("/hostility", hostile_peer::hostilityName(hostility), "text/plain");
    ASSERT_TRUE(set && set->body == hostile_peer::hostilityName(hostility));
  }
  std::string url_;

 private:
  int keepAlive_ = -1;
};

TEST_F(HostilePeerRunTest, EveryPathInEveryHostileWayKeepsTheCurrenciesAndTheBounds) {
  loginNewPlayer("Steady");
  const std::string account = user->arenaAccount;
  ASSERT_FALSE(account.empty());
  const std::string address = user->server_addr;
  ASSERT_EQ(address, url_);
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
        setHostility(hostility);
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
  setHostility(Hostility::None);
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
  setHostility(Hostility::HugeCounts);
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
