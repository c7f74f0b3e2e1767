/*
 * Drives GameApp without a network through its launch, its way to the background and back, and a
 * whole headless run, and checks what is left in the engine, the settings, the sound and the save
 * folder. Much of that state is shared by the whole process, so the fixture clears or restores it
 * around each test. The design resolution is checked apart from the fixture, as it depends on the
 * frame size alone. The background and foreground tests have to launch the app first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameApp.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/director/View.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/platform/Device.h"
#include "engine/sheets/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/util/CRandom.h"
#include "frontend/BrandScene.h"
#include "frontend/TitleScene.h"
#include "model/data/DataManager.h"
#include "model/save/FileOperation.h"
#include "model/server/ServerConfig.h"
#include "model/player/UserData.h"

namespace {

TEST(GameAppDesignTest, DesignResolutionByFrameSize) {
  struct Case {
    float w, h, designW, designH;
  };
  // The ratio alone does not decide: 720 x 1280 gives 1.78, within 0.5 of 1.5, yet takes 640 x
  // 1136. A frame of zero size takes that one too, so a width of 0 must not break the choice.
  const Case cases[] = {
      {640, 1136, 640, 960},   // ratio 1.775 lies within 0.5 of 1.5
      {640, 1280, 640, 960},   // ratio 2.0, exactly on the edge
      {320, 480, 640, 960},    {640, 960, 640, 960},   {640, 640, 640, 960},
      {720, 1280, 640, 1136},  {768, 1024, 768, 1024}, {1536, 2048, 768, 1024},
      {1536, 2043, 768, 1024},  // ratio 1.33
      {768.5f, 1024, 768, 1024},  // the width is truncated before the multiple test
      {1200, 1920, 640, 1136}, {640, 1400, 640, 1136}, // ratio 2.1875 is too far from 1.5
      {1080, 1920, 640, 1136}, {1080, 1440, 640, 1136}, {1080, 1080, 640, 1136},
      {768, 2000, 640, 1136},  {0, 0, 640, 1136},      {0, 100, 640, 1136},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameApp::chooseDesignResolution({c.w, c.h}), engine::Size(c.designW, c.designH))
        << c.w << "x" << c.h;
  }
}

class GameAppTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The foreground asks for the server time; nothing here answers.
    http.install();
    // Removed before the reset, so that a time server set in the shell cannot change the URL the
    // foreground test expects.
    unsetenv(ServerConfig::TIME_SERVER_ENV);
    ServerConfig::reset();
    // Dropped so that each test makes its own instances; a player state left by another test would
    // hide whether the app creates one.
    DataManager::destroyInstance();
    UserData::releaseInstance();
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assets_.path()});
  }
  void TearDown() override {
    UserData::releaseInstance();
    // Launching turns this on and sets the next line's format to RGBA4444. Both outlive the app
    // object, so they are put back for later tests.
    engine::Device::setKeepScreenOn(false);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(savedPaths_);
    http.uninstall();
    EngineTest::TearDown();
  }

  // Constructed with the fixture, before SetUp runs; launching it is left to the tests.
  GameApp app;
  engine::testing::TestHttpTransport http;

 private:
  engine::testing::TempDir assets_;
  std::vector<std::string> savedPaths_;
};

std::vector<int> draws(int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(engine::CRandom::rand());
  return values;
}

TEST_F(GameAppTest, LaunchConfiguresTheEngineAndStartsTheSplash) {
  // Turned on first, so the check for false below proves that the launch turned it off.
  director()->setDisplayStats(true);
  director()->setView(engine::View::create("window", engine::Size(1536, 2048)));
  ASSERT_TRUE(app.applicationDidFinishLaunching());

  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
  EXPECT_EQ(director()->getView()->getName(), "window");  // a view already given is kept
  EXPECT_EQ(director()->getView()->getDesignResolutionSize(), engine::Size(768, 1024));
  EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  EXPECT_TRUE(engine::Device::isKeepScreenOn());
  EXPECT_EQ(DataManager::getInstance()->designSize, engine::Size(768, 1024));
  EXPECT_EQ(DataManager::getInstance()->brandStep, BrandScene::STEP_LOGO);

  // The C generator was seeded with the clock's seconds.
  const std::vector<int> seeded = draws(4);
  // Seeding again with START_TIME must replay the four numbers. That works only while nothing else
  // draws between the launch and the first draws, so no frame may run before them.
  engine::CRandom::srand(static_cast<uint32_t>(START_TIME));
  EXPECT_EQ(seeded, draws(4));

  frames(1);
  engine::Scene* first = director()->getRunningScene();
  ASSERT_EQ(first->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<BrandScene*>(first->getChildren().front()), nullptr);
}

TEST_F(GameAppTest, LaunchWithoutAViewMakesTheGamesWindow) {
  ASSERT_EQ(director()->getView(), nullptr);
  app.applicationDidFinishLaunching();
  ASSERT_NE(director()->getView(), nullptr);
  EXPECT_EQ(director()->getView()->getName(), "Talvine Quest: Kestor");
  // The default window's size is not written here; the choice is asked again for whatever size it
  // has.
  EXPECT_EQ(DataManager::getInstance()->designSize,
            GameApp::chooseDesignResolution(director()->getView()->getFrameSize()));
}

TEST_F(GameAppTest, TheContextAsksForEightBitColourDepth24Stencil8) {
  app.initGLContextAttrs();
  const auto attrs = engine::Application::getGLContextAttrs();
  EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(GameAppTest, BackgroundStopsTheLoopPausesTheSoundAndWritesTheSettings) {
  app.applicationDidFinishLaunching();
  // Gives the settings a change to write, without which the two settings checks below could pass
  // without any write.
  engine::Settings::instance().setBool("openBox10", true);
  enterBackground();
  EXPECT_FALSE(director()->isAnimating());
  EXPECT_TRUE(audio().isMusicPaused() || audio().getMusicFile().empty());
  EXPECT_TRUE(audio().areEffectsPaused());
  EXPECT_FALSE(engine::Settings::instance().hasPendingChanges());
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/settings.json"));
  const uint64_t before = director()->getTotalFrames();
  frames(10);
  EXPECT_EQ(director()->getTotalFrames(), before);
}

TEST_F(GameAppTest, ForegroundWithMusicOnRestartsTheLoopAndResumesTheSound) {
  app.applicationDidFinishLaunching();
  engine::Audio::instance().playBackgroundMusic("sound/bgm_intro.mp3");
  enterBackground();
  // Forgets the pauses from the background, so only the foreground's own calls are compared, order
  // included.
  audio().clearCalls();
  enterForeground();
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_FALSE(audio().areEffectsPaused());
  using Kind = engine::HeadlessAudio::Call::Kind;
  std::vector<Kind> kinds;
  for (const auto& call : audio().calls()) kinds.push_back(call.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::ResumeMusic, Kind::ResumeEffects}));
  const uint64_t before = director()->getTotalFrames();
  frames(3);
  EXPECT_EQ(director()->getTotalFrames(), before + 3);
}

TEST_F(GameAppTest, ForegroundWithMusicOffKeepsEffectsPausedEvenWithEffectsOn) {
  // Both are stored before the launch. With music off the return pauses both kinds of sound again:
  // the music setting governs the effects too.
  engine::Settings::instance().setBool("bgm_on", false);
  engine::Settings::instance().setBool("se_on", true);
  app.applicationDidFinishLaunching();
  enterBackground();
  audio().clearCalls();
  enterForeground();
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_TRUE(audio().areEffectsPaused());
  using Kind = engine::HeadlessAudio::Call::Kind;
  std::vector<Kind> kinds;
  for (const auto& call : audio().calls()) kinds.push_back(call.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PauseMusic, Kind::PauseEffects}));
}

TEST_F(GameAppTest, ForegroundFirstMakesThePlayerStateThenAsksForTheServerTime) {
  app.applicationDidFinishLaunching();
  // Without this the check after the return could pass on a save the launch had written.
  ASSERT_FALSE(std::filesystem::exists(FileOperation::getFilePath(1)));
  enterForeground();
  // No save existed: the player state was made and its new game written on the way.
  EXPECT_TRUE(std::filesystem::exists(FileOperation::getFilePath(1)));
  ASSERT_FALSE(http.sent().empty());
  EXPECT_EQ(http.sent().back().url, "http://127.0.0.1:84/time?");
  EXPECT_EQ(http.sent().back().tag, "4");
  // Counted before the second round trip: going to the background must add no request, and coming
  // back exactly one.
  const size_t sent = http.sent().size();
  enterBackground();
  enterForeground();
  EXPECT_EQ(http.sent().size(), sent + 1) << "every return asks again";
}

TEST_F(GameAppTest, BackgroundMakesSureThePlayerStateExists) {
  app.applicationDidFinishLaunching();
  enterBackground();
  // The launch alone writes no save, as the foreground test asserts, so this file comes from going
  // to the background.
  EXPECT_TRUE(std::filesystem::exists(FileOperation::getFilePath(1)));
}

TEST_F(GameAppTest, AHeadlessRunGoesThroughTheSplashAndEndsOnTheTitle) {
  engine::HeadlessLoopOptions loop;
  loop.frames = 180;  // three seconds: logo, fade, banner, fade
  // No launch call comes first: runHeadless takes the app through it.
  ASSERT_EQ(engine::runHeadless(app, loop), 0);
  engine::Scene* last = director()->getRunningScene();
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<TitleScene*>(last->getChildren().front()), nullptr);
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(DataManager::getInstance()->brandStep, BrandScene::STEP_BANNER);
  EXPECT_TRUE(director()->isEnding());
  // The player state was created with a new game, written at once.
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/kestor_saveData.sav"));
}

}  // namespace
