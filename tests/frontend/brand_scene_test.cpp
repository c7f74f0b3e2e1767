/*
 * Runs the splash from the logo through the banner to the title, counting frames to check when
 * each fade starts. The data manager's brandStep picks what a brand scene shows, so tests set it
 * before creating the scene. Sounds are judged by the calls the headless audio recorded. Other
 * tests take away the pictures, the sound settings or a known step and check that the splash still
 * behaves.
 */
#include <gtest/gtest.h>

#include "engine/director/TransitionFade.h"
#include "engine/sheets/Sprite.h"
#include "frontend/BrandScene.h"
#include "frontend/TitleScene.h"
#include "frontend_fixture.h"

namespace {

using Call = engine::HeadlessAudio::Call;

class BrandSceneTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    writeImage("ui/pellucor.png", 300, 200);
    writeImage("ui/talvineGloamery.png", 640, 960);
    writeFile("sound/se_pellucor.wav");
    writeFile("sound/bgm_intro.mp3");
  }
  // Starts the splash as the launch does: the logo step, centred on the design size.
  void launchSplash() {
    // The design size and step are set before the scene is created, as it depends on both: the
    // logo's expected place (320, 480) is half of 640x960.
    dm().designSize = engine::Size(640, 960);
    dm().brandStep = BrandScene::STEP_LOGO;
    director()->replaceScene(BrandScene::createScene());
    frames(1);
  }

  // Frames run until a fade starts (at most `limit`).
  int framesUntilFade(int limit = 200) {
    // Each round runs a frame before looking, so a fade already under way gives 1. Running out of
    // frames gives -1, which falls outside every range the tests expect.
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (director()->isInTransition()) return n;
    }
    return -1;
  }

  // Null unless the scene has exactly one child and it is a TitleScene, so a null check also tells
  // the title from a splash step.
  static TitleScene* titleLayer(engine::Scene* scene) {
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<TitleScene*>(scene->getChildren().front());
  }
  static BrandScene* brandLayer(engine::Scene* scene) {
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<BrandScene*>(scene->getChildren().front());
  }
  static engine::Sprite* picture(engine::Scene* scene) {
    BrandScene* layer = brandLayer(scene);
    if (!layer || layer->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<engine::Sprite*>(layer->getChildren().front());
  }
  // Call it only while a fade is running, as it goes through the current transition.
  engine::Scene* incoming() const { return director()->getTransition()->getInScene(); }
  // Counts starts rather than asking which file is set, since a restart of the same file would
  // leave the name unchanged.
  int musicStarts() {
    int n = 0;
    for (const Call& call : audio().calls()) n += call.kind == Call::Kind::PlayMusic;
    return n;
  }
};

TEST_F(BrandSceneTest, LogoThenBannerOneSecondEachThenTheTitle) {
  launchSplash();
  engine::Scene* logoScene = director()->getRunningScene();
  ASSERT_NE(brandLayer(logoScene), nullptr);
  EXPECT_EQ(brandLayer(logoScene)->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(brandLayer(logoScene)->getOpacity(), 255);
  engine::Sprite* logo = picture(logoScene);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPosition(), engine::Vec2(320, 480));
  EXPECT_EQ(logo->getContentSize(), engine::Size(300, 200));
  EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/se_pellucor.wav"});
  EXPECT_EQ(musicStarts(), 0);

  // At 60 frames a second, the logo's one second is 60 frames, give or take one.
  EXPECT_NEAR(framesUntilFade(), 60, 1);
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
  EXPECT_EQ(dm().brandStep, BrandScene::STEP_BANNER);
  engine::Scene* bannerScene = incoming();
  ASSERT_NE(picture(bannerScene), nullptr);
  EXPECT_EQ(picture(bannerScene)->getContentSize(), engine::Size(640, 960));
  EXPECT_EQ(audio().getMusicFile(), "sound/bgm_intro.mp3");
  EXPECT_EQ(dm().currentBgm, "sound/bgm_intro.mp3");

  // The banner's second counts from the start of the fade that brings it in.
  EXPECT_NEAR(framesUntilFade(), 1, 1);  // still the first fade
  while (director()->isInTransition()) frames(1);
  EXPECT_EQ(director()->getRunningScene(), bannerScene);
  // The fade just finished used 0.5 s, or 30 frames, of the banner's 60, so about 30 are left to
  // count.
  EXPECT_NEAR(framesUntilFade() + 30, 60, 2);
  engine::Scene* title = incoming();
  EXPECT_NE(titleLayer(title), nullptr);
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
  // Longer than the 0.5 s fade, so the title has become the running scene.
  tick(0.6f);
  EXPECT_EQ(director()->getRunningScene(), title);
  EXPECT_EQ(dm().brandStep, BrandScene::STEP_BANNER);
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(audio().playedEffects().size(), 1u);
}

TEST_F(BrandSceneTest, SoundEffectsOffShowTheLogoWithoutItsJingle) {
  engine::Settings::instance().setBool("se_on", false);
  launchSplash();
  EXPECT_NE(picture(director()->getRunningScene()), nullptr);
  EXPECT_TRUE(audio().playedEffects().empty());
}

TEST_F(BrandSceneTest, TheIntroStartsEvenWithMusicOffAtTheSilentVolume) {
  engine::Settings::instance().setBool("bgm_on", false);
  launchSplash();
  // Just past the logo's second, so the banner scene exists and has started its music while the
  // fade still runs.
  tick(1.05f);
  EXPECT_EQ(audio().getMusicFile(), "sound/bgm_intro.mp3");
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
}

TEST_F(BrandSceneTest, TheIntroAlreadyPlayingIsNotRestarted) {
  // Nothing has really been played here; the name in currentBgm alone is enough to keep the banner
  // from starting the music.
  dm().currentBgm = "sound/bgm_intro.mp3";
  dm().designSize = engine::Size(640, 960);
  dm().brandStep = BrandScene::STEP_BANNER;
  director()->replaceScene(BrandScene::createScene());
  frames(1);
  EXPECT_NE(picture(director()->getRunningScene()), nullptr);
  EXPECT_EQ(musicStarts(), 0);
}

TEST_F(BrandSceneTest, MissingPicturesStillMoveOn) {
  engine::testing::TempDir empty;
  engine::Files::instance().setSearchPaths({empty.path()});
  launchSplash();
  ASSERT_NE(brandLayer(director()->getRunningScene()), nullptr);
  EXPECT_EQ(brandLayer(director()->getRunningScene())->getChildrenCount(), 0u);
  // One second for the logo, one for the banner and 0.5 s for the last fade make 2.5 s, so 2.6 s
  // is just past the end.
  tick(2.6f);
  EXPECT_NE(titleLayer(director()->getRunningScene()), nullptr);
}

TEST_F(BrandSceneTest, AnyOtherStepShowsNothingAndStays) {
  dm().brandStep = 0;
  director()->replaceScene(BrandScene::createScene());
  frames(1);
  engine::Scene* scene = director()->getRunningScene();
  ASSERT_NE(brandLayer(scene), nullptr);
  EXPECT_EQ(brandLayer(scene)->getChildrenCount(), 0u);
  // Longer than the whole 2.5 s splash, so a scene that was going to move on would have done so.
  tick(3.f);
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(dm().brandStep, 0);
}

}  // namespace
