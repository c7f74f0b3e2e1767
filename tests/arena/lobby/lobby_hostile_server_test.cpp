// The lobby against a hostile game server: every fault switch of the test server on every request
// the lobby's buttons send. Nothing crashes or hangs, no currency moves, and the lobby answers the
// next button as usual.
#include <functional>

#include "lobby_fixture.h"

namespace lobby_test {
namespace {

using arena_peer::Fault;
using engine::testing::tap;

class LobbyHostileServerTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    login();
    // An opponent on page 4 for the opponent's requests.
    tap(lobby->rankerList->rows.at(0)->infoBarButton);
    deliver(1);
    ASSERT_EQ(lobby->currentArenaTab, ArenaScene::kTabOpponentUnits);
  }
};

TEST_F(LobbyHostileServerTest, EveryFaultOnEveryLobbyRequestLeavesTheLobbyUsable) {
  const Fault faults[] = {Fault::Drop,          Fault::Http500,          Fault::NonJson,
                          Fault::TrailingData,  Fault::TopLevelArray,    Fault::MissingMembers,
                          Fault::NonStringMembers, Fault::HugeNumbers,   Fault::NegativeNumbers};
  struct Action {
    const char* path;
    std::function<void(ArenaScene*)> send;
  };
  const Action actions[] = {
      {"rank_list", [](ArenaScene* l) { l->pop_changeLeagueIndexCallback(nullptr); }},
      {"battle_history_list", [](ArenaScene* l) { l->battleHistoryCallback(nullptr); }},
      {"comment_list", [](ArenaScene* l) { l->viewCommentCallback(nullptr); }},
      {"comment_list", [](ArenaScene* l) { l->targetTapCallback(l->opponentButtons[1]); }},
      {"player_info_get", [](ArenaScene* l) { l->showDetailsUserInfoCallback(l->rankerList->rows.at(2)->infoBarButton); }},
      {"report_modify", [](ArenaScene* l) { l->pop_reportCallback(nullptr); }},
      {"comment_modify", [](ArenaScene* l) { l->pop_enterCommentCallback(nullptr); }},
  };
  const double orbs = user->getOrbs();
  const double crystals = user->getCrystal();
  for (const Action& action : actions) {
    for (Fault fault : faults) {
      SCOPED_TRACE(std::string(action.path) + " fault " + std::to_string(static_cast<int>(fault)));
      // The dialog callbacks act on a dialog in the main slot: a picker or a question stands there.
      host->showMainPopup(PopupLayer::showChangeLeagueChannel(3, nullptr, nullptr));
      peer.setFault(action.path, fault, 1);
      lobby->changeMainMenuScene(false, ArenaScene::kTabOpponentUnits);
      action.send(lobby);
      deliver(1);
      tick(0.6f);
      EXPECT_EQ(user->getOrbs(), orbs);
      EXPECT_EQ(user->getCrystal(), crystals);
    }
  }
  // Still usable: the history button switches the page and its list fills.
  peer.clearFaults();
  host->calls.clear();
  lobby->changeMainMenuScene(false, ArenaScene::kTabLobby);
  tap(lobby->lobbyButtons[0]);
  deliver(1);
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabHistory);
  EXPECT_TRUE(host->called("history"));
}

}  // namespace
}  // namespace lobby_test
