// The world map under the fingers: pinch steps and bounds, the damped drag, and the glide and
// pull-back frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/InputHelpers.h"
#include "frontend_fixture.h"
#include "map_screen_fake.h"

namespace {

using engine::Vec2;
using engine::testing::touchBegan;
using engine::testing::touchEnded;
using engine::testing::touchMoved;

class WorldMapMotionTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    useDesign(640, 960);
    screen = engine::create<FakeMapScreen>();
    ASSERT_NE(screen, nullptr);
    director()->getRunningScene()->addChild(screen);
    frames(1);
    map = screen->map;
  }
  // Two fingers at this distance apart, level, away from every button.
  static std::vector<engine::TouchInput> fingers(float apart) {
    return {{0, Vec2(320 - apart / 2, 300)}, {1, Vec2(320 + apart / 2, 300)}};
  }
  // One finger drawn from one point to another, still down.
  static void drag(const Vec2& from, const Vec2& to) {
    touchBegan(from);
    touchMoved(to);
  }

  FakeMapScreen* screen = nullptr;
  WorldMapLayer* map = nullptr;
};

TEST_F(WorldMapMotionTest, EachPinchMoveZoomsOneStepWithinBounds) {
  engine::testing::touchesBegan(fingers(100));
  engine::testing::touchesMoved(fingers(101));
  EXPECT_FLOAT_EQ(map->getScale(), 1.03f);
  engine::testing::touchesMoved(fingers(101));
  EXPECT_FLOAT_EQ(map->getScale(), 1.03f);
  engine::testing::touchesMoved(fingers(400));
  EXPECT_FLOAT_EQ(map->getScale(), 1.06f);
  for (int i = 0; i < 10; ++i) engine::testing::touchesMoved(fingers(410.f + static_cast<float>(i)));
  EXPECT_FLOAT_EQ(map->getScale(), 1.2f);
  engine::testing::touchesMoved(fingers(409));
  EXPECT_FLOAT_EQ(map->getScale(), 1.17f);
  for (int i = 0; i < 30; ++i) engine::testing::touchesMoved(fingers(300.f - static_cast<float>(i)));
  EXPECT_FLOAT_EQ(map->getScale(), 0.7f);
  EXPECT_FLOAT_EQ(screen->blur->getScale(), 0.7f);
  engine::testing::touchesEnded(fingers(270));
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::GLIDING);
}

TEST_F(WorldMapMotionTest, TheDragIsDampedPastTheMapsEdge) {
  struct Case {
    Vec2 start;
    Vec2 moved;  // the map's movement for a finger's (40, 20)
  };
  const Case cases[] = {
      {{-300, -300}, {40, 20}},                        // inside: the whole movement
      {{160, -300}, {30, 20}},                         // 1 - 160/640 of it on x
      {{640, 240}, {0, 15}},                           // not at all at the content width
      {{700, -300}, {0, 20}},
      {{-1500, -1320}, {40 * 100.f / 640, 20 * 480.f / 960}},  // the map's far edge in view
      {{0, 0}, {40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
    map->setPosition(c.start);
    drag(Vec2(500, 100), Vec2(540, 120));
    EXPECT_NEAR(map->getPositionX(), c.start.x + c.moved.x, 1e-3);
    EXPECT_NEAR(map->getPositionY(), c.start.y + c.moved.y, 1e-3);
    EXPECT_EQ(map->getVelocity(), Vec2(-40, -20));
    EXPECT_EQ(screen->blur->getPosition(), map->getPosition());
    touchEnded(Vec2(540, 120));
  }
}

TEST_F(WorldMapMotionTest, TheGlideSlowsByAFifthOfASecondsShareEachFrameAndStops) {
  map->setPosition(Vec2(-500, -500));
  drag(Vec2(300, 300), Vec2(288, 303));
  touchEnded(Vec2(288, 303));
  ASSERT_EQ(map->getGlideState(), WorldMapLayer::GLIDING);
  Vec2 expected = map->getPosition();
  Vec2 velocity(12, -3);
  int glideFrames = 0;
  bool stopped = false;
  while (!stopped && glideFrames < 200) {
    velocity = velocity - velocity * (5 * FRAME);
    expected = expected - velocity;
    stopped = velocity.length() <= 0.1f;
    frames(1);
    ++glideFrames;
    ASSERT_NEAR(map->getPositionX(), expected.x, 1e-3) << glideFrames;
    ASSERT_NEAR(map->getPositionY(), expected.y, 1e-3) << glideFrames;
    EXPECT_EQ(map->getGlideState(), stopped ? WorldMapLayer::IDLE : WorldMapLayer::GLIDING) << glideFrames;
  }
  EXPECT_EQ(glideFrames, 56);
  frames(10);
  EXPECT_EQ(map->getPosition(), expected);
  EXPECT_EQ(screen->blur->getPosition(), expected);
}

TEST_F(WorldMapMotionTest, AMapPastItsBoundIsPulledBackAndStopsThatAxis) {
  map->setPosition(Vec2(-500, -500));
  drag(Vec2(300, 300), Vec2(288, 300));
  map->setPosition(Vec2(100, -500));
  touchEnded(Vec2(288, 300));
  float x = 100;
  for (int frame = 1; frame <= 5; ++frame) {
    x -= 5 * FRAME * x;
    frames(1);
    EXPECT_NEAR(map->getPositionX(), x, 1e-3) << frame;
    EXPECT_FLOAT_EQ(map->getVelocity().x, 0.f);
  }
  // The far side comes back to the screen's edge: the lower bound is 640 - 1600 at scale 1.
  map->setPosition(Vec2(-1000, -900));
  frames(1);
  EXPECT_NEAR(map->getPositionX(), -1000 + 5 * FRAME * 40, 1e-3);
  EXPECT_NEAR(map->getPositionY(), -900 + 5 * FRAME * 60, 1e-3);
  tick(5.f);
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::IDLE);
  EXPECT_NEAR(map->getPositionX(), -960, 1.5);
  EXPECT_NEAR(map->getPositionY(), -840, 1.5);
}

TEST_F(WorldMapMotionTest, ALongFrameNeverTurnsTheGlideRoundOrThrowsTheMapPastItsBound) {
  map->setPosition(Vec2(-500, -500));
  drag(Vec2(300, 300), Vec2(288, 300));
  map->setPosition(Vec2(100, -500));
  touchEnded(Vec2(288, 300));
  // The longest frame the engine runs keeps the full rates: half of the overshoot in 0.1 s.
  director()->stepFrame(engine::Director::MAX_FRAME_DT);
  EXPECT_NEAR(map->getPositionX(), 50, 1e-3);
  // A longer one takes all of the overshoot and all of the speed, no more.
  map->setPosition(Vec2(100, -500));
  drag(Vec2(300, 300), Vec2(300, 288));
  touchEnded(Vec2(300, 288));
  ASSERT_EQ(map->getVelocity(), Vec2(0, 12));
  const float y = map->getPositionY();
  map->moveScreenUpdate(0.3f);
  EXPECT_FLOAT_EQ(map->getPositionX(), 0.f);
  EXPECT_FLOAT_EQ(map->getPositionY(), y);
  EXPECT_EQ(map->getVelocity(), Vec2(0, 0));
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::GLIDING);
  map->moveScreenUpdate(0.3f);
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::IDLE);
  EXPECT_EQ(map->getPosition(), Vec2(0, y));
}

TEST_F(WorldMapMotionTest, ATapStillStartsAGlideThatEndsAtOnce) {
  map->setPosition(Vec2(-500, -500));
  engine::testing::tap(Vec2(300, 300));
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::GLIDING);
  frames(1);
  EXPECT_EQ(map->getGlideState(), WorldMapLayer::IDLE);
  EXPECT_EQ(map->getPosition(), Vec2(-500, -500));
}

TEST_F(WorldMapMotionTest, ADragThatStartsOnAStateButtonMovesTheMapAndPressesNothing) {
  auto* button = screen->map->getStateButtons().front();
  const Vec2 centre = button->convertToWorldSpaceAR(Vec2());
  const Vec2 before = map->getPosition();
  drag(centre, centre + Vec2(-40, 0));
  touchEnded(centre + Vec2(-40, 0));
  EXPECT_EQ(map->getPosition(), before + Vec2(-40, 0));
  EXPECT_EQ(screen->openStateMap, nullptr);
  tick(2.f);
  // A tap on it still opens the state.
  engine::testing::tap(button);
  EXPECT_NE(screen->openStateMap, nullptr);
}

}  // namespace
