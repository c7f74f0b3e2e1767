// The main screen as the player sees it, drawn offscreen from the game's own art and held to golden
// pictures: a stage battle mid-fight with the units tab open, and the world map mode. Particles are
// hidden, as their sparkle differs from run to run.
#include "battle/BattleBoard.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TreeSearch.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

class MainScreenPictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Drawn at half size, which keeps the pictures small.
    engine::testing::useView("main screen", engine::Size(320, 568), engine::Size(640, 1136));
  }
};

// Mid-fight: the board, the top bar and stage strip, the unit cards, the global skills; then the
// same moment with the units tab open over it.
TEST_F(MainScreenPictureTest, AStageBattleMidFight) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(8.f);
  ASSERT_EQ(screen->board->battleState, 1);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("stage_battle")));
}

// The same fight in Korean and Japanese: the texts in their own faces.
TEST_F(MainScreenPictureTest, AStageBattleMidFightInKoreanAndJapanese) {
  const char* names[] = {"", "stage_battle_korean", "stage_battle_japanese"};
  for (int language : {1, 2}) {
    dataManager->languageIndex = language;
    engine::Random::seed(SEED);
    engine::CRandom::srand(SEED);
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    tick(8.f);
    engine::testing::hideParticles(director()->getRunningScene());
    const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
    EXPECT_TRUE(engine::testing::matchesGolden(picture, golden(names[language]))) << language;
  }
}

TEST_F(MainScreenPictureTest, AStageBattleMidFightWithTheUnitsTabOpen) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(8.f);
  ASSERT_EQ(screen->board->battleState, 1);
  screen->showTapMenuContents(true, 0);
  frames(1);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("stage_battle_units_tab")));
}

TEST_F(MainScreenPictureTest, TheWorldMapMode) {
  userData->currentState = 1;
  BattleScene* screen = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(screen, nullptr);
  tick(0.5f);
  engine::testing::hideParticles(director()->getRunningScene());
  // The mask's blend needs the OpenGL renderer.
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("world_map_mode")));
}

}  // namespace
}  // namespace scene_test
