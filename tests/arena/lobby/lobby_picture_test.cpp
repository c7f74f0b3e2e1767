// The lobby as the player sees it, drawn offscreen and held to golden pictures: the ranking page of
// the top channel after the login, and an opponent's panel with the unit grid (page 4). The fires are
// held on their first cell, since how far they have played depends on how long the replies took.
#include "engine/sheets/Sprite.h"
#include "engine/testing/Screenshot.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

class LobbyPictureTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Drawn at half size, which keeps the pictures small.
    engine::testing::useView("arena lobby", engine::Size(320, 568), engine::Size(640, 1136));
    user->countryCode = "us";
    login();
    lobby->changeLocaleSpr();
  }
  void holdFires() {
    for (engine::Node* child : lobby->getChildren()) {
      auto* fire = dynamic_cast<engine::Sprite*>(child);
      if (!fire || child->getLocalZOrder() != 5) continue;
      fire->stopAllActions();
      fire->setTextureRect(engine::Rect(0, 0, 64, 64));
    }
  }
  ::testing::AssertionResult matches(const std::string& name) {
    holdFires();
    frames(1);
    if (!engine::missingAssets().empty()) {
      return ::testing::AssertionFailure() << "missing " << engine::missingAssets().front();
    }
    const engine::Image picture = engine::testing::renderScreen();
    return engine::testing::matchesGolden(picture,
                                          std::string(KESTOR_SOURCE_DIR) + "/tests/arena/golden/" + name + ".png");
  }
};

TEST_F(LobbyPictureTest, TheRankingPageOfTheTopChannel) {
  ASSERT_EQ(lobby->rankerList->rows.size(), 20u);
  user->ranking = 1001;
  user->rank_total = 1001;
  lobby->ownInfoPanel->addUserInfoData();
  lobby->updateAlarmIcon(1, 3);
  EXPECT_TRUE(matches("lobby_ranking_page"));
}

TEST_F(LobbyPictureTest, AnOpponentsPanelWithTheirUnits) {
  engine::testing::tap(lobby->rankerList->rows.at(1)->infoBarButton);
  deliver(1);
  ASSERT_EQ(lobby->currentArenaTab, ArenaScene::kTabOpponentUnits);
  tick(1.f);  // the preview units finish their entrance
  EXPECT_TRUE(matches("lobby_opponent_panel"));
}

}  // namespace
}  // namespace lobby_test
