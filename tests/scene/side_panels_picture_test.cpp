// The option panel, the battle record panel and the detail panel's records page as the player sees
// them over a stage battle, held to golden pictures. Particles are hidden, as their sparkle differs
// from run to run.
#include "battle/BattleBoard.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/Screenshot.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/units/Unit.h"
#include "scene/options/OptionLayer.h"
#include "scene/records/BattleRecordLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

// The tests share one course: open the battle, let it run, open a panel by its button, wait for it
// to open, hide the particles and compare the picture.
class SidePanelsPictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::testing::useView("side panels", engine::Size(320, 568), engine::Size(640, 1136));
    // The tests open the screen themselves after SetUp, so the step is in place before the screen
    // is built.
    userData->tutorialStep = 100;
  }
  // Fixed statistics for the units on the board, so that the pictures do not follow the fight.
  static void setStatistics(BattleScene* screen) {
    for (int n = 0; n < screen->board->getUnitCount(); ++n) {
      Unit* unit = screen->board->getUnitFromIndex(n);
      // Counted from 1, so that each unit gets different and non-zero figures: the first has 3
      // battle kills, the second 6.
      const double k = n + 1;
      unit->battleKills = 3 * k;
      unit->totalKills = 40 * k;
      unit->dps = 120 * k;
      unit->bestDps = 150 * k;
      unit->totalDamage = 5400 * k;
      // Only the second unit has healed and only the third has died, so the pictures hold both
      // zero and non-zero entries.
      unit->healingDone = n == 1 ? 800 : 0;
      // Runs against the other figures: 3600 for the first unit, 2700 for the second and 0 for the
      // fifth.
      unit->damageTaken = 900 * (5 - k);
      unit->criticalHits = 2 * k;
      unit->totalExp = 1200 * k;
      unit->resurrections = 0;
      unit->etherSpent = 10 * k;
      unit->etherGained = 12 * k;
      unit->coinsEarned = 300 * k;
      unit->deaths = n == 2 ? 1 : 0;
      unit->secondsInBattle = 60;
    }
  }
};

TEST_F(SidePanelsPictureTest, TheOptionPanel) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  // Gives the side buttons time to slide in, as the tap goes to where the button stands.
  tick(2.f);
  engine::testing::tap(screen->sideColumn.optionButton);
  tick(0.6f);
  ASSERT_TRUE(screen->optionLayer->isPanelOpen);
  // Hidden after the last tick, so that no particles started while the panel opened get into the
  // picture.
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("option_panel")));
}

TEST_F(SidePanelsPictureTest, TheBattleRecordPanel) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(2.f);
  // Written after the two seconds of battle and before the panel opens, so that the fight up to
  // here does not show in the figures.
  setStatistics(screen);
  engine::testing::tap(screen->sideColumn.recordButton);
  tick(0.6f);
  ASSERT_TRUE(screen->recordLayer->isPanelOpen);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("battle_record_panel")));
}

TEST_F(SidePanelsPictureTest, TheRecordsPage) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(2.f);
  setStatistics(screen);
  screen->showTapMenuContents(true, 0);
  frames(1);
  // The side button of the second entry in the first tab opens the detail panel; at() throws if
  // the list is shorter.
  engine::testing::tap(screen->tabView.tabLists[0]->menuObjList.at(1)->sideButton);
  tick(1.f);
  UnitDetailLayer* panel = screen->detailPanel;
  // The panel is null-checked first, since the tap may have opened none.
  ASSERT_TRUE(panel && panel->isOpen);
  engine::testing::tap(panel->recordTabButton);
  frames(1);
  ASSERT_EQ(panel->currentPage, UnitDetailLayer::kRecordTab);
  // Updated by hand after the page has changed, so that the picture does not hang on whether a
  // frame has already done it.
  panel->updateUnitStat();
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("detail_panel_records")));
}

}  // namespace
}  // namespace scene_test
