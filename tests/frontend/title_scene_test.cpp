/*
 * Checks the title screen from its entrance to the ways out of it: the timed fade-in, the layout,
 * the start button, the store link and the question about quitting. A test shows the title, finds
 * its parts by frame name, then taps them or presses the back key and runs frames to let actions
 * and scene changes happen. Clicks are counted from the sound effects played, which also tells
 * whether a listener still answers. Leaving is followed through the director's transitions, as far
 * as the main screen in one test and the exit call in another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/Device.h"
#include "engine/testing/InputHelpers.h"
#include "frontend/EndProcessScene.h"
#include "frontend/LoadingScene.h"
#include "scene/BattleScene.h"
#include "frontend/TitleScene.h"
#include "frontend_fixture.h"
#include "frontend_nodes.h"
#include "popups/PopupLayer.h"

namespace {

using namespace frontend_test;
using engine::Vec2;

// The next screen, the store link and the URL opener are set through static functions and outlive
// a title scene, so TearDown puts them back for the tests that follow.
class TitleSceneTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    // The click sound that clicks() looks for among the effects played.
    writeFile("sound/se_click1.wav");
    useDesign(640, 960);
    // The start goes through the loading scene to the main screen, as the application sets it up.
    LoadingScene::installNextScreen(&BattleScene::createScene);
  }
  void TearDown() override {
    LoadingScene::installNextScreen(nullptr);
    TitleScene::setMoreGamesLink("");
    engine::Device::setUrlOpener(nullptr);
    FrontEndTest::TearDown();
  }

  // Gives null unless the running scene holds a single TitleScene. It runs one frame, so a test
  // that follows the fade-in starts one frame into it.
  TitleScene* showTitle() {
    director()->replaceScene(TitleScene::createScene());
    frames(1);
    engine::Scene* running = director()->getRunningScene();
    return running->getChildrenCount() == 1 ? dynamic_cast<TitleScene*>(running->getChildren().front()) : nullptr;
  }
  // The question's buttons, cancel on the left and confirm on the right.
  static std::vector<engine::MenuItemSprite*> answers(PopupLayer* dialog) {
    // The dialog's blocker is a menu item as well and would be counted as an answer, so it is left
    // out. Sorting by x then puts cancel at index 0 and confirm at index 1, whatever order they
    // were added in.
    auto items = all<engine::MenuItemSprite>(dialog->panel, [dialog](engine::MenuItemSprite* i) { return i != dialog->blocker; });
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
    return items;
  }
  static void back() { engine::testing::pressKey(engine::KeyCode::BACK); }
  size_t clicks() const {
    size_t n = 0;
    // The comparison adds 1 for a click and 0 for another effect, so other sounds do not disturb
    // the count.
    for (const std::string& file : audio().playedEffects()) n += file == "sound/se_click1.wav";
    return n;
  }
};

TEST_F(TitleSceneTest, TheArtFadesInByStages) {
  // Language 2 is the one that shows the Japanese mark, which gives the table below a fifth part
  // to follow.
  dm().languageIndex = 2;
  TitleScene* title = showTitle();
  ASSERT_NE(title, nullptr);
  struct Stage {
    engine::Node* node;
    float fadeStart;
  };
  // Start times are in seconds after the title appears. The last part begins at 2.4 s and is done
  // at 2.6 s, well within the 180 frames, or 3 s, that the loop runs.
  const Stage stages[] = {
      {sprite(title, "titleSpr.png"), 1.0f},        {sprite(title, "localSpr_jp.png"), 1.2f},
      {button(title, "tapStartSpr.png"), 2.0f},     {button(title, "btn_more.png"), 2.2f},
      {sprite(title, "copyright.png"), 2.4f},
  };
  for (const Stage& stage : stages) ASSERT_NE(stage.node, nullptr);
  // Each part stays clear until its time, then takes 0.2 s to show.
  for (int frame = 1; frame <= 180; ++frame) {
    frames(1);
    const float t = static_cast<float>(frame) * FRAME;
    for (const Stage& stage : stages) {
      SCOPED_TRACE(testing::Message() << stage.fadeStart << " at " << t);
      // One frame of slack on both sides allows for when the actions take their first step. The
      // title sprite, for example, must be clear until just before 1.0 s and solid from just after
      // 1.2 s; in between nothing is checked.
      if (t < stage.fadeStart - FRAME) {
        EXPECT_EQ(stage.node->getOpacity(), 0);
      }
      if (t > stage.fadeStart + 0.2f + FRAME) {
        EXPECT_EQ(stage.node->getOpacity(), 255);
      }
    }
  }
  // The language mark lies on the title's lower-left corner.
  engine::Sprite* mark = sprite(title, "localSpr_jp.png");
  EXPECT_EQ(mark->getParent(), sprite(title, "titleSpr.png"));
  EXPECT_EQ(mark->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(mark->getPosition(), Vec2(0, 0));
}

TEST_F(TitleSceneTest, LayoutVersionAndPlayerState) {
  // Set to something other than 0 beforehand, so that the reset by the title can be seen.
  ud().SceneMode = 2;
  TitleScene* title = showTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(ud().SceneMode, 0);
  EXPECT_EQ(ud().titleScene, title);
  // English shows no language mark.
  EXPECT_EQ(sprite(title, "localSpr_ko.png"), nullptr);
  EXPECT_EQ(sprite(title, "localSpr_jp.png"), nullptr);

  engine::Label* version = label(title, "ver 1.32");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->getAnchorPoint(), Vec2(1, 1));
  EXPECT_EQ(version->getPosition(), Vec2(620, 930));
  EXPECT_EQ(sprite(title, "titleSpr.png")->getPosition(), Vec2(320, 710));
  // The button lies inside other nodes, so its own position is relative to them. Converting its
  // anchor point to world space gives the place on the screen.
  EXPECT_EQ(button(title, "tapStartSpr.png")->convertToWorldSpaceAR(Vec2()), Vec2(320, 380));
  EXPECT_EQ(button(title, "btn_more.png")->convertToWorldSpaceAR(Vec2()), Vec2(90, 150));
  // The pressed look sits two points lower than the normal one.
  EXPECT_EQ(button(title, "btn_more.png")->getSelectedImage()->getPosition().y, -2.f);

  const auto circles = sprites(title, "magicCircleSpr.png");
  ASSERT_EQ(circles.size(), 3u);
  for (engine::Sprite* circle : circles) {
    EXPECT_EQ(circle->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(circle->getPosition(), Vec2(320, 480));
  }
  EXPECT_FLOAT_EQ(circles[1]->getScale(), 1.5f);
  engine::Sprite* cube = sprite(title, "cube_blue_01.png");
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->getOpacity(), 120);
  // A quarter of the 10 s turn, so the circles stand at +90 and -90 degrees. Adding 360 before
  // taking the remainder turns -90 into 270 and leaves 90 as it is.
  tick(2.5f);
  // +360 and -360 degrees every 10 s.
  EXPECT_NEAR(std::fmod(circles[0]->getRotation() + 360.f, 360.f), 90.f, 1.f);
  EXPECT_NEAR(std::fmod(circles[1]->getRotation() + 360.f, 360.f), 270.f, 1.f);
  // 48 frames of 0.064 s: at 2.5 s the loop is on about its 40th frame.
  const std::string shown = cube->getSpriteFrameName();
  // 2.5 / 0.064 is about 39.06, so 39 frames have passed and the 40th is showing. The 39th is
  // accepted too, since the loop may start a frame late.
  EXPECT_TRUE(shown == "cube_blue_39.png" || shown == "cube_blue_40.png") << shown;
}

TEST_F(TitleSceneTest, StartLeavesOnceThroughTheLoadingSceneToTheMainScreen) {
  TitleScene* title = showTitle();
  ASSERT_NE(title, nullptr);
  engine::MenuItemSprite* start = button(title, "tapStartSpr.png");
  // The button works while it is still transparent.
  engine::testing::tap(start);
  EXPECT_EQ(clicks(), 1u);
  // Disabling the button at the first tap keeps a second one from starting another change of
  // scene. The mode and the title pointer are already updated at this point, before the director
  // runs a frame.
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(ud().SceneMode, 1);
  EXPECT_EQ(ud().titleScene, nullptr);
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
  engine::TransitionFade* fade = director()->getTransition();
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
  engine::Scene* loading = fade->getInScene();
  ASSERT_EQ(loading->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<LoadingScene*>(loading->getChildren().front()), nullptr);

  // Every listener went with the title: neither the key nor the button answers any more.
  engine::testing::pressKey(engine::KeyCode::BACK);
  // Aimed at the spot where the start button stood, because the button itself can no longer be
  // counted on to exist.
  engine::testing::tap(Vec2(320, 380));
  frames(1);
  EXPECT_EQ(clicks(), 1u);
  // Still the same transition object, so neither the key nor the tap began a new one.
  EXPECT_EQ(director()->getTransition(), fade);

  // The loading scene's 1.5 s count from the start of the fade that brings it in.
  int framesShown = 1;
  // The loading scene also arrives through a transition, so the type of the incoming layer decides
  // whether this is the main screen.
  auto mainScreenShown = [this] {
    engine::TransitionFade* next = director()->getTransition();
    if (!next || next->getInScene()->getChildrenCount() != 1) return false;
    return dynamic_cast<BattleScene*>(next->getInScene()->getChildren().front()) != nullptr;
  };
  while (!mainScreenShown() && framesShown < 200) {
    frames(1);
    ++framesShown;
    // The 0.5 s fade takes 30 frames, so one frame later the loading scene must be the running
    // one, with its own time still going on.
    if (framesShown == 31) {
      EXPECT_EQ(director()->getRunningScene(), loading);
    }
  }
  EXPECT_NEAR(framesShown, 90, 1);
  EXPECT_TRUE(mainScreenShown());
  ASSERT_TRUE(director()->isInTransition());
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
}

TEST_F(TitleSceneTest, MoreGamesOpensTheStoreLinkAndStays) {
  std::vector<std::string> opened;
  // Records the address instead of opening it, and reports success to the caller.
  engine::Device::setUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  TitleScene* title = showTitle();
  engine::testing::tap(button(title, "btn_more.png"));
  // With no link set the button clicks but opens nothing. The second tap, after the link is set,
  // opens it once, which makes two clicks in total.
  EXPECT_TRUE(opened.empty());
  TitleScene::setMoreGamesLink("https://store.example/developer/studio");
  engine::testing::tap(button(title, "btn_more.png"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/developer/studio"});
  EXPECT_EQ(clicks(), 2u);
  frames(1);
  EXPECT_FALSE(director()->isInTransition());
}

TEST_F(TitleSceneTest, ClicksFollowTheSoundSwitch) {
  dm().seOn = false;
  TitleScene* title = showTitle();
  engine::testing::tap(button(title, "btn_more.png"));
  // The key is tried along with the button, because both play the click and both have to respect
  // the switch.
  engine::testing::pressKey(engine::KeyCode::BACK);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(TitleSceneTest, ATitleReplacedOtherwiseLeavesNoKeyHandlerBehind) {
  ASSERT_NE(showTitle(), nullptr);
  // The title is replaced directly, without the start or quit steps, so removing its key listener
  // cannot depend on either of them.
  director()->replaceScene(engine::Scene::create());
  tick(0.1f);
  engine::testing::pressKey(engine::KeyCode::BACK);
  frames(1);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(TitleSceneTest, TheBackKeyAsksWhetherToQuitAndClosesTheQuestionOnceReady) {
  TitleScene* title = showTitle();
  back();
  EXPECT_EQ(clicks(), 1u);
  PopupLayer* question = title->getTitleDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getParent(), title);
  // A high order that keeps the question above the title's own parts.
  EXPECT_EQ(question->getLocalZOrder(), 1000);
  EXPECT_EQ(question->getPosition(), Vec2(320, 480));
  ASSERT_NE(question->messageLabel, nullptr);
  EXPECT_EQ(question->messageLabel->getString(), dm().getLocalStringData(12606));
  const auto buttons = answers(question);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_NE(label(buttons[0], dm().getLocalStringData(10001)), nullptr);
  EXPECT_NE(label(buttons[1], dm().getLocalStringData(10002)), nullptr);

  // While it slides in, the key only clicks.
  tick(0.3f);
  back();
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(title->getTitleDialog(), question);
  EXPECT_FALSE(question->isClosing());
  tick(0.3f);
  ASSERT_TRUE(question->isReady);
  back();
  EXPECT_EQ(clicks(), 3u);
  // The title lets go of the question as soon as it starts to close, while the dialog itself is
  // still sliding out. That is why the next press can open a new one at once.
  EXPECT_EQ(title->getTitleDialog(), nullptr);
  EXPECT_TRUE(question->isClosing());
  // The next press asks again, and the game did not quit.
  back();
  ASSERT_NE(title->getTitleDialog(), nullptr);
  EXPECT_NE(title->getTitleDialog(), question);
  frames(1);
  EXPECT_FALSE(director()->isInTransition());
}

TEST_F(TitleSceneTest, CancellingTheQuestionStaysOnTheTitle) {
  TitleScene* title = showTitle();
  back();
  // Once closed, the question leaves the title and could be freed, yet its parent is still read
  // below. The reference keeps it alive until then.
  const engine::RefPtr<PopupLayer> question(title->getTitleDialog());
  // The cancel button already answers at 0.2 s, earlier than the 0.3 s at which the back key is
  // still ignored in the test above.
  tick(0.2f);
  engine::MenuItemSprite* cancel = answers(question.get())[0];
  engine::testing::tap(cancel);
  EXPECT_FALSE(cancel->isEnabled());
  // One click from the key that opened the question and one from the cancel button.
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(title->getTitleDialog(), nullptr);
  tick(0.6f);
  EXPECT_EQ(question->getParent(), nullptr);
  EXPECT_FALSE(director()->isInTransition());
  back();
  EXPECT_NE(title->getTitleDialog(), nullptr);
}

TEST_F(TitleSceneTest, ConfirmingTheQuestionStopsTheMusicAndFadesToTheEnd) {
  writeFile("sound/bgm_intro.mp3");
  // Music has to be playing beforehand, or the silence after confirming would prove nothing.
  engine::Audio::instance().playBackgroundMusic("sound/bgm_intro.mp3", true);
  ASSERT_TRUE(audio().isBackgroundMusicPlaying());
  TitleScene* title = showTitle();
  back();
  tick(0.6f);
  engine::testing::tap(answers(title->getTitleDialog())[1]);
  EXPECT_EQ(title->getTitleDialog(), nullptr);
  // Checked before another frame runs: the music stops with the tap and does not wait for the
  // fade.
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.3f);
  engine::Scene* end = director()->getTransition()->getInScene();
  EXPECT_NE(dynamic_cast<EndProcessScene*>(end->getChildren().front()), nullptr);
  // Nothing of the title answers any more.
  const size_t before = clicks();
  back();
  EXPECT_EQ(clicks(), before);
  // The 0.3 s fade and then 1.9 s of the closing scene. By the end of that the game must have
  // asked to exit exactly once.
  tick(0.3f + 1.9f);
  EXPECT_EQ(exitCalls(), 1);
}

}  // namespace
