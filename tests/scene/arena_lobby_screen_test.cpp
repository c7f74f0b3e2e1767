// The arena lobby on the real main screen, driven by taps through the screen's own listeners against
// the test game server: the ranked battle button (entry paid, waiting caption, the arena battle),
// a friendly battle from an opponent's panel, and the screen's drags reaching the ranking list.
#include "arena/ArenaScene.h"
#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena_lobby_fixture.h"
#include "engine/text/Label.h"

namespace scene_test {
namespace {

class ArenaLobbyScreenTest : public ArenaLobbyTest {
 protected:
  // A generated player logged in on the lobby page, the top 20 listed, with orbs for one entry.
  BattleScene* loggedInLobby() {
    becomeGeneratedPlayer("Knight0300");
    BattleScene* screen = openLobby();
    if (!screen || !screen->arenaLobby) return nullptr;
    waitFor([&] { return screen->arenaLobby->rankedButton->isEnabled() &&
                         screen->arenaLobby->rankerList->rows.size() == 20; },
            "the login");
    tick(1.f);
    return screen;
  }
  // The arena battle screen the lobby was left for.
  BattleScene* waitForArenaBattle() {
    BattleScene* next = nullptr;
    waitFor(
        [&] {
          next = runningScreen();
          return next && next->sceneMode == BattleScene::kModeStageBattle && next->arenaBar.joinBar;
        },
        "the arena battle");
    return next;
  }
  std::string savePath() const { return dataDir() + "/kestor_saveData.sav"; }
};

TEST_F(ArenaLobbyScreenTest, TheRankedButtonPaysShowsTheWaitingCaptionAndLeavesForTheArenaBattle) {
  BattleScene* screen = loggedInLobby();
  ASSERT_NE(screen, nullptr);
  const int cost = userData->league_enterCost;
  ASSERT_GT(cost, 0);
  userData->addOrbs(cost - userData->getOrbs());
  std::filesystem::remove(savePath());
  engine::testing::tap(screen->arenaLobby->rankedButton);
  EXPECT_EQ(userData->getOrbs(), 0) << "orbs equal to the cost are enough";
  EXPECT_TRUE(std::filesystem::exists(savePath())) << "paid and saved before the request";
  ASSERT_TRUE(static_cast<bool>(screen->dialogs.blackCaption));
  // The caption swallows touches while the server is asked: a second tap pays nothing more.
  engine::testing::tap(screen->arenaLobby->rankedButton);
  EXPECT_EQ(userData->getOrbs(), 0);

  BattleScene* battle = waitForArenaBattle();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(userData->ArenaMatchType, 2);
  EXPECT_EQ(dataManager->BattleType, 6);
  EXPECT_EQ(peer.bodiesOf("battle_start").size(), 1u);
  EXPECT_EQ(userData->getOrbs(), 0);
}

TEST_F(ArenaLobbyScreenTest, AFriendlyBattleFromAnOpponentsPanelLeavesWithoutSaving) {
  BattleScene* screen = loggedInLobby();
  ASSERT_NE(screen, nullptr);
  ArenaScene* lobby = screen->arenaLobby;
  const std::string rival = lobby->rankerList->rows.at(3)->infoBarButton->getName();
  engine::testing::tap(lobby->rankerList->rows.at(3)->infoBarButton);
  waitFor([&] { return lobby->currentArenaTab == ArenaScene::kTabOpponentUnits; }, "the opponent's panel");
  EXPECT_EQ(lobby->opponentInfoPanel->nicknameLabel->getString(), rival);

  const size_t sent = peer.receivedCount();
  std::filesystem::remove(savePath());
  engine::testing::tap(lobby->opponentButtons[0]);
  press(screen->dialogs.mainPopup.get(), 1);
  BattleScene* battle = waitForArenaBattle();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(userData->ArenaMatchType, 1);
  ASSERT_NE(userData->arenaOpponent, nullptr);
  EXPECT_EQ(userData->arenaOpponent->nickname, rival);
  EXPECT_EQ(battle->arenaBar.enemyJoinButtons.size(), userData->arenaOpponent->units.size());
  EXPECT_FALSE(std::filesystem::exists(savePath())) << "a friendly battle saves nothing on its way";
  // Nothing asked of the server on the way, beyond what the arena battle itself sends.
  for (const std::string& path : peer.received()) EXPECT_NE(path, "battle_start");
  EXPECT_GE(peer.receivedCount(), sent);
}

TEST_F(ArenaLobbyScreenTest, ADragOnTheScreenScrollsTheRankingOnlyPastTheDragDistance) {
  BattleScene* screen = loggedInLobby();
  ASSERT_NE(screen, nullptr);
  RankerListLayer* ranking = screen->arenaLobby->rankerList;
  const engine::Vec2 from(320, 500);
  dragBy(from, engine::Vec2(0, 100), 5);
  EXPECT_EQ(ranking->getPositionY(), 0) << "within the drag distance";
  for (int i = 1; i <= 5; ++i) engine::testing::touchMoved(from + engine::Vec2(0, 100 + 20 * i));
  EXPECT_GT(ranking->getPositionY(), 0);
  engine::testing::touchEnded(from + engine::Vec2(0, 200));
  tick(2.f);
  EXPECT_GE(ranking->getPositionY(), 0);
}

}  // namespace
}  // namespace scene_test
