// The front end as the player sees it, drawn offscreen from the game's own art and held to golden
// pictures: the title once its art has faded in, the world map with a few states cleared, and a
// state's map panel over it. Particles are hidden, as their sparkle differs from run to run.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/sdl/Image.h"
#include "engine/sdl/ScreenshotRun.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/Screenshot.h"
#include "frontend/TitleScene.h"
#include "frontend_fixture.h"
#include "frontend_nodes.h"
#include "map_progress.h"
#include "map_screen_fake.h"

namespace {

using namespace frontend_test;
using Kind = engine::OffscreenCanvas::Kind;

class FrontEndPictureTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    useDesign(640, 960);
    // Drawn at half size, which keeps the pictures small.
    engine::testing::useView("front end", engine::Size(320, 480), engine::Size(640, 960));
  }
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/frontend/golden/" + name + ".png";
  }
  // The world map with states 1 to 3 cleared and state 4 begun, in a stand-in main screen.
  FakeMapScreen* showMap() {
    clearStates(ud(), 1, 3);
    setStageWaves(ud(), 4, {20, 20, 6});
    ud().currentState = 2;
    auto* screen = engine::create<FakeMapScreen>();
    director()->getRunningScene()->addChild(screen);
    frames(1);
    return screen;
  }
};

TEST_F(FrontEndPictureTest, TheTitleOnceItsArtHasFadedIn) {
  director()->replaceScene(TitleScene::createScene());
  tick(3.f);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen();
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("title")));
}

TEST_F(FrontEndPictureTest, TheTitleInKoreanAndJapanese) {
  const char* names[] = {"", "title_korean", "title_japanese"};
  for (int language : {1, 2}) {
    dm().languageIndex = language;
    director()->replaceScene(TitleScene::createScene());
    tick(3.f);
    engine::testing::hideParticles(director()->getRunningScene());
    EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(), golden(names[language]))) << language;
  }
}

TEST_F(FrontEndPictureTest, TheWorldMapWithAFewStatesCleared) {
  showMap();
  tick(0.5f);
  // The blur's blend needs the OpenGL renderer.
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("world_map")));
}

TEST_F(FrontEndPictureTest, AStateMapPanelOverTheWorldMap) {
  FakeMapScreen* screen = showMap();
  auto* stateMap = engine::create<StateMapLayer>();
  screen->addStateMap(stateMap);
  stateMap->reloadLayer(4);
  stateMap->setMainScreen(screen);
  tick(1.f);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("state_map")));
}

// What `kestor --headless --seconds 6 --screenshot FILE` draws: the launch has reached the title.
TEST_F(FrontEndPictureTest, ASixSecondScreenshotOfTheLaunchShowsTheTitle) {
  engine::testing::TempDir out;
  GameApp app;
  engine::ScreenshotOptions options;
  options.path = out.file("launch.png");
  options.seconds = 6;
  options.canvas = Kind::Software;
  ASSERT_EQ(engine::runScreenshot(app, options), 0);
  engine::Scene* running = director()->getRunningScene();
  ASSERT_EQ(running->getChildrenCount(), 1u);
  auto* title = dynamic_cast<TitleScene*>(running->getChildren().front());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(button(title, "tapStartSpr.png")->getOpacity(), 255);
  const engine::Image picture = engine::loadPng(options.path);
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 480);
}

}  // namespace
