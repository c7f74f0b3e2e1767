// The main screen's side column: where each of its buttons stands and by which point it is held,
// so that the parked buttons slide in to the places the screen's layout gives them.
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "model/units/Unit.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

class SideColumnTest : public SceneTest {};

// Positions are those inside the side menu. The column buttons stand 56 apart, from 0 for pause
// down to -280 for speed.
TEST_F(SideColumnTest, ItemsStandOnTheirBottomCentreUnlessTheyArePanels) {
  userData->tutorialStep = 100;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  const float w = dataManager->designSize.width;
  // With the design width of 640 this is 320 - 35 = 285. The truncation matters only for a width
  // whose half is not whole.
  const float x0 = std::trunc(w / 2 - 35);
  const engine::Vec2 bottomCentre(0.5f, 0), centre(0.5f, 0.5f);
  struct Case {
    const char* name;
    engine::MenuItem* item;
    engine::Vec2 anchor;
    engine::Vec2 position;
  };
  // The last three are parked 200 beyond half the width, at x = 520 on the right and x = -520 on
  // the left.
  const Case cases[] = {
      {"pause", screen->sideColumn.pauseToggle, bottomCentre, {x0, 0}},
      {"options", screen->sideColumn.optionButton, bottomCentre, {x0, -56}},
      {"records", screen->sideColumn.recordButton, bottomCentre, {x0, -112}},
      {"achievements", screen->sideColumn.achievementsButton, bottomCentre, {x0, -168}},
      {"leaderboards", screen->sideColumn.leaderboardsButton, bottomCentre, {x0, -224}},
      {"speed", screen->sideColumn.speedToggle, bottomCentre, {x0, -280}},
      {"box collector", screen->sideColumn.boxCollectButton, bottomCentre, {w / 2 + 200, -500}},
      {"sub event", screen->sideColumn.subEventPanel, centre, {-200 - w / 2, -400}},
      {"mining event", screen->sideColumn.miningPanel, centre, {-200 - w / 2, -480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.item, nullptr);
    // The positions can be compared only because the items share one parent, whose coordinates
    // they are given in.
    EXPECT_EQ(c.item->getParent(), screen->sideColumn.sideMenu);
    EXPECT_EQ(c.item->getAnchorPoint(), c.anchor);
    EXPECT_EQ(c.item->getPosition(), c.position);
  }
  // The arena entry is already sliding in (next test).
  ASSERT_NE(screen->sideColumn.arenaEntryButton, nullptr);
  EXPECT_EQ(screen->sideColumn.arenaEntryButton->getParent(), screen->sideColumn.sideMenu);
  // Its position is left out here, because it depends on how far the slide has come.
  EXPECT_EQ(screen->sideColumn.arenaEntryButton->getAnchorPoint(), bottomCentre);
}

TEST_F(SideColumnTest, TheArenaEntrySlidesInWithItsLowerEdgeOnItsLine) {
  userData->tutorialStep = 100;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  engine::MenuItemSprite* button = screen->sideColumn.arenaEntryButton;
  ASSERT_NE(button, nullptr);
  // Long enough for the slide to end; the button then rests at x = 320 - 68 = 252.
  frames(70);
  const float w = dataManager->designSize.width;
  EXPECT_EQ(button->getPosition(), engine::Vec2(w / 2 - 68, -600));
  const engine::Rect box = button->getBoundingBox();
  // Held by its bottom centre, the button has its lower edge at its own y. Held by its centre, it
  // would reach half its height below -600.
  EXPECT_FLOAT_EQ(box.origin.y, -600.f);
  EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, w / 2 - 68);
}

}  // namespace
}  // namespace scene_test
