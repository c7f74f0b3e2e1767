// The ranked battle button: the entry paid and saved, the waiting caption, battle_start, and what
// its answers leave: the start of the battle, or the orbs given back with the caption gone.
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

using engine::testing::tap;

class LobbyRankedTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    login();
    ASSERT_EQ(user->league_enterCost, 100);
    ASSERT_TRUE(lobby->rankedButton->isEnabled()) << "the league info enables it";
    // An opponent with an uploaded line-up, whom battle_start hands out.
    peer.withWorld([](arena_peer::PeerWorld& w) {
      w.byNickname(kRival)->uploaded = true;
      return 0;
    });
  }
  static constexpr const char* kRival = "Knight0010";
  void setOrbs(double orbs) { user->addOrbs(orbs - user->getOrbs()); }
  std::string savePath() const { return dataDir() + "/kestor_saveData.sav"; }
};

// The orbs the next start finds: a second player state read from the save on disk, as a new run
// of the game would read it.
double orbsAtTheNextStart() {
  UserData next;
  EXPECT_TRUE(next.loadGame());
  EXPECT_EQ(next.pendingRankedOrbs, 0) << "settled at the start";
  return next.getOrbs();
}

TEST_F(LobbyRankedTest, OrbsEqualToTheCostPayAndTheServersOpponentStartsTheBattle) {
  setOrbs(100);
  std::filesystem::remove(savePath());
  tap(lobby->rankedButton);
  EXPECT_EQ(user->getOrbs(), 0);
  EXPECT_TRUE(std::filesystem::exists(savePath())) << "paid and saved before the request";
  EXPECT_TRUE(host->called("caption " + text(10191)));
  EXPECT_NE(host->caption.get(), nullptr);
  deliver(1);
  const std::vector<std::string> sent = bodies("battle_start");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "{\"account\":\"" + user->arenaAccount + "\"}");
  EXPECT_EQ(host->count("start"), 1);
  EXPECT_EQ(user->ArenaMatchType, 2);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, kRival);
  EXPECT_FALSE(user->arenaOpponent->units.empty());
  EXPECT_EQ(user->getOrbs(), 0) << "an accepted entry stays paid";
  EXPECT_EQ(orbsAtTheNextStart(), 0) << "and owes nothing to the next start";
}

TEST_F(LobbyRankedTest, OneOrbShortShowsTheMessageAndChangesNothing) {
  setOrbs(99);
  std::filesystem::remove(savePath());
  tap(lobby->rankedButton);
  frames(2);
  EXPECT_EQ(user->getOrbs(), 99);
  EXPECT_TRUE(host->called("message " + text(10194)));
  EXPECT_EQ(host->caption.get(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  EXPECT_TRUE(bodies("battle_start").empty());
}

TEST_F(LobbyRankedTest, ARefusedOrFailedEntryGivesTheOrbsBackAndRemovesTheCaption) {
  struct Case {
    const char* name;
    bool noOpponent;
    arena_peer::Fault fault;
  } cases[] = {
      {"no opponent", true, arena_peer::Fault::None},
      {"server error", false, arena_peer::Fault::Http500},
      {"connection dropped", false, arena_peer::Fault::Drop},
      {"not JSON", false, arena_peer::Fault::NonJson},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->calls.clear();
    peer.withWorld([&](arena_peer::PeerWorld& w) {
      w.setNoOpponent(c.noOpponent);
      return 0;
    });
    peer.setFault("battle_start", c.fault, 1);
    setOrbs(250);
    tap(lobby->rankedButton);
    EXPECT_EQ(user->getOrbs(), 150);
    deliver(1);
    EXPECT_EQ(user->getOrbs(), 250);
    EXPECT_EQ(host->caption.get(), nullptr);
    EXPECT_TRUE(host->called("captionRemoved"));
    EXPECT_FALSE(host->called("start"));
    EXPECT_EQ(host->called("noOpponent"), c.noOpponent);
    EXPECT_EQ(orbsAtTheNextStart(), 250) << "given back once, not again at the next start";
    tick(1.f);
  }
}

// The game ends (quit, closed, killed) while battle_start is in flight: the entry is owed back to
// the next start, once, and saved there at once. A settled entry owes nothing more.
TEST_F(LobbyRankedTest, AnEntryInFlightWhenTheGameEndsIsGivenBackAtTheNextStart) {
  setOrbs(250);
  peer.holdNext("battle_start");
  tap(lobby->rankedButton);
  waitHeld(1);
  EXPECT_EQ(user->getOrbs(), 150);
  EXPECT_EQ(orbsAtTheNextStart(), 250);
  EXPECT_EQ(orbsAtTheNextStart(), 250) << "given back once, and saved";
}

TEST_F(LobbyRankedTest, ANegativeEntryCostFromTheServerPaysNothing) {
  user->league_enterCost = -500;
  setOrbs(10);
  peer.withWorld([](arena_peer::PeerWorld& w) {
    w.setNoOpponent(true);
    return 0;
  });
  tap(lobby->rankedButton);
  EXPECT_EQ(user->getOrbs(), 10);
  deliver(1);
  EXPECT_EQ(user->getOrbs(), 10) << "nothing paid, nothing given back";
}

TEST_F(LobbyRankedTest, DetailsArrivingAfterTheEntryDoNotReplaceTheOpponent) {
  setOrbs(100);
  peer.holdNext("player_info_get");
  tap(lobby->rankerList->rows.at(4)->infoBarButton);
  waitHeld(1);
  tap(lobby->rankedButton);
  deliver(1);
  ASSERT_TRUE(host->called("start"));
  const std::string opponent = user->arenaOpponent->nickname;
  peer.release();
  deliver(1);
  EXPECT_EQ(user->arenaOpponent->nickname, opponent);
  EXPECT_FALSE(host->called("opponent"));
}

}  // namespace
}  // namespace lobby_test
