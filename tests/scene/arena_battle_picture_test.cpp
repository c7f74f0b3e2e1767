// An arena battle as the player sees it, drawn offscreen and held to golden pictures: both towers,
// the opponent's first fighters on their way, and the join bar with four of the player's six units,
// the ready ones lit, over the join gauge; and the battle's end waiting for a touch.
#include "battle/BattleBoard.h"
#include "engine/testing/Screenshot.h"
#include "scene/arena/ArenaJoinButton.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

class ArenaBattlePictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Drawn at half size, which keeps the picture small.
    engine::testing::useView("main screen", engine::Size(320, 568), engine::Size(640, 1136));
  }

  // A ranked battle of six own units against four, eight seconds in.
  BattleScene* openRankedBattle() {
    userData->unitList.clear();
    for (int classId : {1, 2, 3, 5, 6, 7}) {
      userData->unitList.push_back(userData->getNewUnitDataInfo(classId, 2, "own" + std::to_string(classId)));
    }
    userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
    userData->arenaOpponent->nickname = "Rival";
    for (int classId : {4, 8, 9, 10}) {
      userData->arenaOpponent->units.push_back(userData->getNewUnitDataInfo(classId, 2, "foe"));
    }
    userData->ArenaMatchType = 2;
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle, 6);
    if (!screen) return nullptr;
    // Long enough for the start banner to go, the points to light the cheap units and the opponent to
    // send its first.
    tick(8.f);
    return screen;
  }
};

TEST_F(ArenaBattlePictureTest, ARankedBattleWithItsJoinBar) {
  BattleScene* screen = openRankedBattle();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->arenaBar.joinBar, nullptr);
  ASSERT_EQ(screen->board->battleState, 1);
  size_t onBar = 0;
  for (ArenaJoinButton* button : screen->arenaBar.ownJoinButtons.raw()) onBar += button->inView;
  ASSERT_EQ(onBar, 4u);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("arena_battle")));
}

// The end of the battle: the result panel, and under it the touch caption at its brightest on its plate.
TEST_F(ArenaBattlePictureTest, TheEndWaitsForATouchOnAReadableCaption) {
  BattleScene* screen = openRankedBattle();
  ASSERT_NE(screen, nullptr);
  userData->oldPoint = 100;
  userData->gain_point = 16;
  userData->point = 116;
  screen->board->battleState = kBattleFinished;
  screen->showBattleArenaResult();
  for (int i = 0; i < 60 * 10 && screen->board->battleState != kBattleArenaWaitTouch; ++i) frames(1);
  ASSERT_EQ(screen->board->battleState, kBattleArenaWaitTouch);
  // Half a second fading to 50, half a second back to full.
  frames(60);
  engine::testing::hideParticles(director()->getRunningScene());
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(Kind::OpenGL), golden("arena_touch_to_continue")));
}

}  // namespace
}  // namespace scene_test
