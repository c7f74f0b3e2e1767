/*
 * Checks the action that plays an animation's frames on a sprite, mostly by stepping the director
 * and asking which frame is up. The duration is frames times delay times loops, taken when the
 * action is created, and progress from 0 to 1 picks the frame. Some tests run the action through
 * the scene, another calls startWithTarget() and then update() or step() directly, as a container
 * would. The last test runs pairs of sprites side by side to show that skipping idle steps changes
 * nothing visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/SheetHelpers.h"
#include "sheets_fixture.h"

using namespace engine;
using sheets_test::SheetsTest;

namespace {

class AnimateTest : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    // Distinct sizes, so the content size shows which frame is up.
    engine::testing::registerFrame("idle.png", Size(5, 5));
    frames_.pushBack(engine::testing::registerFrame("run_01.png", Size(10, 10)));
    frames_.pushBack(engine::testing::registerFrame("run_02.png", Size(20, 20)));
    frames_.pushBack(engine::testing::registerFrame("run_03.png", Size(30, 30)));
    // The sprite starts on a frame outside the animation, so a step that shows nothing is told
    // apart from one that shows run_01.
    sprite_ = Sprite::createWithSpriteFrameName("idle.png");
    scene()->addChild(sprite_);
  }
  RefVector<SpriteFrame> frames_;
  // A plain pointer: the sprite stays usable as a child of the scene.
  Sprite* sprite_ = nullptr;
};

// Frames the action manager does not know to wait between: stepped every frame.
class SteppedAnimate : public Animate {
 public:
  // Time 0 has already passed, so the action never asks to be left alone until later.
  double idleUntil() const override { return 0; }
};

}  // namespace

TEST_F(AnimateTest, ShowsFrameZeroFirstAdvancesByDelayAndKeepsTheLastFrame) {
  Animation* animation = Animation::createWithSpriteFrames(frames_, 0.1f);
  Animate* animate = Animate::create(animation);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
  sprite_->runAction(animate);

  frames(1);  // the first step takes no time and shows frame 0
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_01.png");
  EXPECT_EQ(sprite_->getContentSize(), Size(10, 10));
  frames(5);  // 5/60 s in
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_01.png");
  frames(1);  // 0.1 s
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_02.png");
  frames(6);  // 0.2 s
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_03.png");
  // Now 17/60 s, about 0.283 s: the last frame gets its full delay before the action ends.
  frames(5);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1);
  frames(1);  // 0.3 s: done on exactly the 18th step after the first
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0);
  // The end of the action does not bring idle.png back.
  frames(10);
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_03.png");
  EXPECT_EQ(sprite_->getContentSize(), Size(30, 30));
}

TEST_F(AnimateTest, TakesTheDelayWhenCreated) {
  RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames_, 0.064f);
  RefPtr<Animate> early = Animate::create(animation);
  // `early` keeps 3 x 0.064 = 0.192 s, while an action created after this line lasts 3 x 1 s.
  animation->setDelayPerUnit(1.f);
  EXPECT_FLOAT_EQ(early->getDuration(), 3 * 0.064f);
  EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 3.f);
  // The animation is shared: what it holds later does not change an action made before.
  animation->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("idle.png"));
  sprite_->runAction(early);
  // One second is well past 0.192 s, so `early` has finished. It ends on run_03 and not on the
  // idle.png added as a fourth frame.
  tick(1.f);
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_03.png");
}

TEST_F(AnimateTest, ZeroDelayShowsTheLastFrameInItsFirstStep) {
  // With no duration there is no progress to divide by it; the action must go straight to its end
  // and finish in the same step.
  sprite_->runAction(Animate::create(Animation::createWithSpriteFrames(frames_, 0.f)));
  frames(1);
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_03.png");
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0);
}

TEST_F(AnimateTest, ProgressDrivesTheFrameForContainersThatCallUpdate) {
  // Two loops of three frames make 6 units of 0.1 s.
  RefPtr<Animate> animate = Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f, 2));
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
  // update() acts on the target, so the action has to be given its sprite first.
  animate->startWithTarget(sprite_);
  // The unit is t x 6 rounded down, and the frame is that modulo 3: 0.2 gives 1.2, so run_02; 0.5
  // gives 3, so the second loop starts at run_01; 0.99 gives 5.94, so run_03. At t = 1 unit 6
  // would wrap to run_01, so the end must be held on the last frame.
  const struct {
    float t;
    const char* frame;
  } cases[] = {{0.f, "run_01.png"}, {0.2f, "run_02.png"}, {0.45f, "run_03.png"},
               {0.5f, "run_01.png"}, {0.99f, "run_03.png"}, {1.f, "run_03.png"}};
  for (const auto& c : cases) {
    animate->update(c.t);
    EXPECT_EQ(sprite_->getSpriteFrameName(), c.frame) << "t=" << c.t;
  }
  // Started again (a repeat), it shows frame 0 at once.
  animate->startWithTarget(sprite_);
  // The first step after a start takes no time whatever its argument, so the action is back at the
  // beginning and not done.
  animate->step(1.f / 60);
  EXPECT_EQ(sprite_->getSpriteFrameName(), "run_01.png");
  EXPECT_FALSE(animate->isDone());
}

TEST_F(AnimateTest, LeavesNodesThatAreNotSpritesAlone) {
  Node* node = Node::create();
  scene()->addChild(node);
  node->runAction(Animate::create(Animation::createWithSpriteFrames(frames_, 0.01f)));
  // Three frames of 0.01 s are over by now: on a plain node the action shows nothing but still
  // runs out and is removed.
  tick(0.1f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, SheetCellsAreRowByRowSquaresOfTheImage) {
  Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
  // Cells of 8 pixels, 4 to a row, 6 in all. Cell i lies at x = (i % 4) x 8 and y = (i / 4) x 8,
  // so cell 5 is at (8, 8), the second place of the second row.
  Animation* cells = Animation::createWithSheetCells(sheet, 8, 4, 6, 0.05f);
  ASSERT_EQ(cells->getFrames().size(), 6u);
  EXPECT_EQ(cells->getFrames().at(0)->getRect(), Rect(0, 0, 8, 8));
  EXPECT_EQ(cells->getFrames().at(3)->getRect(), Rect(24, 0, 8, 8));
  EXPECT_EQ(cells->getFrames().at(5)->getRect(), Rect(8, 8, 8, 8));
  EXPECT_EQ(cells->getFrames().at(5)->getTexture(), sheet);
  EXPECT_FLOAT_EQ(cells->getDelayPerUnit(), 0.05f);
  EXPECT_EQ(Animation::createWithSheetCells(nullptr, 8, 4, 6, 0.05f), nullptr);

  Animation* files = Animation::create();
  files->addSpriteFrameWithFile("sheet.png");
  ::testing::internal::CaptureStderr();
  // An image that cannot be loaded adds no frame, so the list keeps its one entry. The expected
  // message is captured to keep it out of the test output.
  files->addSpriteFrameWithFile("no_such_cell_image.png");
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(files->getFrames().size(), 1u);
  EXPECT_EQ(files->getFrames().at(0)->getOriginalSize(), Size(32, 16));
}

TEST_F(AnimateTest, FramesChangeInTheSameStepsWhenTheStepsBetweenThemAreSkipped) {
  // The steps between two frames change nothing, and the action manager skips them. Two sprites
  // run the same actions, one made of Animates and one of SteppedAnimates, through a pause and a
  // stretch of slower frames: they must show the same frame and hold the same actions every step.
  using Make = std::function<Action*(const std::function<Animate*()>&, int& calls)>;
  // Each shape builds its action from a `play` factory, so the same shape can be made from either
  // class. `calls` counts the callbacks, which shows the step in which a sequence moves on.
  const struct {
    const char* name;
    Make make;
  } shapes[] = {
      {"alone", [](const auto& play, int&) { return play(); }},
      {"repeated forever", [](const auto& play, int&) { return RepeatForever::create(play()); }},
      {"repeated", [](const auto& play, int&) { return Repeat::create(play(), 3); }},
      {"in a sequence",
       [](const auto& play, int& calls) {
         // play() is called twice because each place in the sequence needs an action of its own.
         return Sequence::create({play(), CallFunc::create([&calls] { ++calls; }), play()});
       }},
      {"repeated in a sequence",
       [](const auto& play, int& calls) {
         return Sequence::create({Repeat::create(play(), 2), CallFunc::create([&calls] { ++calls; })});
       }},
  };
  // In steps of 1/60 s these are 6, 3.84, 1.92 and 15, so frame changes fall both on steps and
  // between them.
  const float delays[] = {0.1f, 0.064f, 0.032f, 0.25f};
  for (const auto& shape : shapes) {
    for (float delay : delays) {
      for (unsigned loops : {1u, 2u}) {
        SCOPED_TRACE(std::string(shape.name) + ", delay " + std::to_string(delay) + ", loops " + std::to_string(loops));
        RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames_, delay);
        animation->setLoops(loops);
        Sprite* skips = Sprite::createWithSpriteFrameName("idle.png");
        Sprite* steps = Sprite::createWithSpriteFrameName("idle.png");
        scene()->addChild(skips);
        scene()->addChild(steps);
        int skipsCalls = 0;
        int stepsCalls = 0;
        skips->runAction(shape.make([&] { return Animate::create(animation.get()); }, skipsCalls));
        steps->runAction(shape.make([&] { return engine::create<SteppedAnimate>(animation.get()); }, stepsCalls));
        for (int frame = 1; frame <= 240; ++frame) {
          // Frames 20 to 32 are paused. Time spent paused must not count towards a wait that is
          // under way.
          if (frame == 20) {
            skips->pause();
            steps->pause();
          }
          if (frame == 33) {
            skips->resume();
            steps->resume();
          }
          // Frames 50 to 69 last twice as long. A wait counted in steps instead of time would show
          // its frame late here.
          director()->stepFrame(frame >= 50 && frame < 70 ? 1.f / 30.f : 1.f / 60.f);
          // Comparing after each step catches a change that is even one step early or late, and
          // the assert stops at the first one.
          ASSERT_EQ(skips->getSpriteFrameName(), steps->getSpriteFrameName()) << "frame " << frame;
          ASSERT_EQ(skips->getNumberOfRunningActions(), steps->getNumberOfRunningActions()) << "frame " << frame;
          ASSERT_EQ(skipsCalls, stepsCalls) << "frame " << frame;
        }
        // Both sprites go before the next combination, or the ones that repeat forever would keep
        // running beside it.
        skips->removeFromParent();
        steps->removeFromParent();
      }
    }
  }
}
