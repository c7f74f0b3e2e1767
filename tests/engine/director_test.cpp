/*
 * Checks when the director swaps scenes, runs frames and shuts down, and how the view maps a
 * window to the design area. A scene request takes effect at the end of a frame, so the tests step
 * frames by hand and read the order of enters and exits from a shared log. During a fade both
 * scenes are live and further requests wait for its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director/TransitionFade.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class LoggingScene : public Scene {
 public:
  static LoggingScene* create(std::vector<std::string>* log, std::string name) {
    auto* s = engine::create<LoggingScene>();
    // Must be set before the scene enters, since onEnter and onExit use the pointer without a null
    // check.
    s->log_ = log;
    s->setName(std::move(name));
    return s;
  }
  void onEnter() override {
    log_->push_back("enter " + getName());
    Scene::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + getName());
    Scene::onExit();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public EngineTest {
 protected:
  std::vector<std::string> log;  // outlives the scenes that write to it
};

}  // namespace

TEST_F(DirectorTest, ReplaceSceneAppliesAtTheEndOfTheFrame) {
  Scene* old = scene();
  director()->replaceScene(LoggingScene::create(&log, "next"));
  EXPECT_EQ(director()->getRunningScene(), old);
  frames(1);
  EXPECT_EQ(director()->getRunningScene()->getName(), "next");
  EXPECT_EQ(log, (std::vector<std::string>{"enter next"}));
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtStartAndExitsTheOldAtEnd) {
  auto* a = LoggingScene::create(&log, "a");
  director()->replaceScene(a);
  frames(1);
  log.clear();

  auto* b = LoggingScene::create(&log, "b");
  int oldTimer = 0;
  // An interval of 0 fires on each frame, so the counter shows how long the old scene keeps
  // running.
  a->schedule([&](float) { ++oldTimer; }, 0.f, "still-running");
  director()->replaceScene(TransitionFade::create(0.5f, b));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
  EXPECT_TRUE(director()->isInTransition());
  // A request during the fade waits; the latest wins.
  director()->replaceScene(LoggingScene::create(&log, "ignored"));
  director()->replaceScene(LoggingScene::create(&log, "c"));
  // The half-second fade lasts 30 frames: after these 20 it is still going, and the 15 further
  // down carry it past its end.
  frames(20);
  EXPECT_GT(oldTimer, 15);  // the outgoing scene keeps running during the fade
  frames(15);
  EXPECT_FALSE(director()->isInTransition());
  // The waiting request is applied after the fade has finished, so b becomes the running scene
  // before c replaces it.
  EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit a", "exit b", "enter c"}));
  EXPECT_EQ(director()->getRunningScene()->getName(), "c");
}

TEST_F(DirectorTest, FadeLastsExactlyItsFramesAtSixtyPerSecond) {
  for (float duration : {0.3f, 0.5f, 1.0f, 1.5f}) {
    director()->replaceScene(TransitionFade::create(duration, Scene::create()));
    frames(1);  // the fade starts at the end of this frame
    int fadeFrames = 0;
    // The cap lies above the longest fade, 90 frames, and keeps a fade that never ends from
    // hanging the test.
    while (director()->isInTransition() && fadeFrames < 200) {
      frames(1);
      ++fadeFrames;
    }
    // Summed frame times can fall just short of the duration and cost one frame more, so the count
    // must match exactly: 0.3 s is 18 frames.
    EXPECT_EQ(fadeFrames, static_cast<int>(std::lround(duration * 60))) << duration << " s";
  }
}

TEST_F(DirectorTest, StoppedLoopRunsNoFrameAndEndCallsTheExitHandlerOnce) {
  int calls = 0;
  scene()->schedule([&](float) { ++calls; }, 0.f, "t");
  director()->stopAnimation();
  frames(10);
  EXPECT_EQ(calls, 0);
  director()->startAnimation();
  frames(2);
  // Frames missed while stopped are not made up.
  EXPECT_EQ(calls, 2);

  int flushes = 0;
  director()->setSettingsFlusher([&] { ++flushes; });
  director()->end();
  EXPECT_EQ(flushes, 1);
  EXPECT_EQ(exitCalls(), 1);
  frames(3);  // nothing runs after the end
  EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, ViewShowAllLetterboxesAndConvertsFramePoints) {
  View* v = View::create("kestor", Size(1280, 1136));
  v->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);
  EXPECT_FLOAT_EQ(v->getScale(), 1.f);
  const Rect vp = v->getViewportRect();
  // The scale is the smaller of 1280/640 and 1136/1136, so 1. The 640 left over in width is split
  // into two bars of 320.
  EXPECT_FLOAT_EQ(vp.getMinX(), 320.f);
  // Top-left of the viewport in the frame is the design's top-left.
  const Vec2 p = v->frameToDesign({320, 0});
  EXPECT_FLOAT_EQ(p.x, 0.f);
  // Frame y runs down from the top and design y runs up from the bottom, so 0 becomes 1136.
  EXPECT_FLOAT_EQ(p.y, 1136.f);
  EXPECT_EQ(v->getVisibleSize(), Size(640, 1136));
}
