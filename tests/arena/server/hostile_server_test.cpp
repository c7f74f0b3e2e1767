// Every fault switch of the test server on every request, with the lobby open and with no main
// screen: nothing crashes or hangs, no orb or crystal is lost or granted twice, the waiting caption
// of a ranked entry always goes, and the lobby answers the next request as usual.
#include <chrono>

#include "peer_fixture.h"

namespace arena_server_test {
namespace {

using namespace gameserver;
using arena_peer::Fault;

const Fault kFaults[] = {Fault::Delay,          Fault::Drop,           Fault::Http500,        Fault::NonJson,
                         Fault::TrailingData,   Fault::TopLevelArray,  Fault::MissingMembers, Fault::NonStringMembers,
                         Fault::HugeNumbers,    Fault::NegativeNumbers, Fault::BadServerAddress};

TEST_F(PeerTest, EveryFaultOnEveryRequestKeepsTheCurrenciesAndTheLobby) {
  loginNewPlayer("Steady");
  const std::string account = user->arenaAccount;
  const std::string address = user->server_addr;
  user->addOrbs(10000 - user->getOrbs());
  // From here on a screen that sends nothing of its own, so that each request has one reply.
  RecordingScreen lobby;
  for (const bool withScreen : {true, false}) {
    for (const Fault fault : kFaults) {
      for (const RequestSender& sender : kRequestSenders) {
        SCOPED_TRACE(std::string(sender.path) + " fault " + std::to_string(static_cast<int>(fault)) +
                     (withScreen ? " with the lobby" : " without a screen"));
        user->setBattleScene(withScreen ? &lobby : nullptr);
        lobby.calls.clear();
        // The login may have been forgotten by an earlier "error" reply; the test keeps it.
        user->arenaAccount = account;
        user->server_addr = address;
        const double orbs = user->getOrbs();
        const double crystals = user->getCrystal();
        peer.setFault(sender.path, fault, 1, std::chrono::milliseconds(5));
        sender.send(*user);
        deliver(1);
        if (HasFatalFailure()) return;
        const bool isStart = std::string(sender.path) == "battle_start";
        // An accepted entry stays paid; the test pays it back itself to compare.
        if (isStart && user->ArenaMatchType == 2) user->addOrbs(100);
        EXPECT_EQ(user->getOrbs(), orbs) << "a refused entry must be refunded once";
        const bool credited = std::string(sender.path) == "battle_end_modify" && user->getCrystal() != crystals;
        // Credited once at most (the purse may cap a huge reward).
        EXPECT_GE(user->getCrystal(), crystals);
        // The purse keeps huge amounts in floating point: a little slack, far below a second credit.
        if (credited) {
          EXPECT_LE(user->getCrystal() - crystals, user->gain_reward * 1.001 + 1);
        }
        EXPECT_GE(user->league_enterCost, 0);
        if (isStart && withScreen) {
          const bool started = std::find(lobby.calls.begin(), lobby.calls.end(), "start") != lobby.calls.end();
          const bool captionGone =
              std::find(lobby.calls.begin(), lobby.calls.end(), "removeCaption") != lobby.calls.end();
          EXPECT_TRUE(started || captionGone) << "the waiting caption stayed up";
        }
        user->ArenaMatchType = 1;
        // The lobby still answers.
        user->setBattleScene(&lobby);
        user->server_addr = address;
        lobby.calls.clear();
        requestBestRanks();
        deliver(1);
        EXPECT_EQ(lobby.calls, (std::vector<std::string>{"ranks 20"}));
      }
    }
  }
}

}  // namespace
}  // namespace arena_server_test
