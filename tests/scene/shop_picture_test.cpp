// The shop tab as the player sees it, drawn offscreen and held to a golden picture: the three boxes
// and the three exchanges, the free box with its badge and countdown, the offers the player cannot
// pay greyed out.
#include "engine/testing/Screenshot.h"
#include "menus/shop/ShopItemLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

class ShopPictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::testing::useView("shop", engine::Size(320, 568), engine::Size(640, 1136));
  }
};

TEST_F(ShopPictureTest, TheShopTabWithWhatThePlayerCanAndCannotPay) {
  userData->tutorialStep = 100;
  userData->currentState = 1;
  BattleScene* screen = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(screen, nullptr);
  userData->setCrystal(500);
  userData->addOrbs(150000 - userData->getOrbs());
  userData->addOpenboxCount(3 - userData->getOpenboxCount());
  screen->freeBoxOffer->updateAlarmIcon(3);
  screen->dayCountdown = 5 * 3600 + 4 * 60 + 31;
  screen->showTapMenuContents(true, 3);
  screen->oneSecondUpdate(1.f);
  frames(2);
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(), golden("shop_tab")));
}

}  // namespace
}  // namespace scene_test
