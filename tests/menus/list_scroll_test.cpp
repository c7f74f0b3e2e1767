// The shared scroll rule on its own: the edge factor of a drag and one frame of coasting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "menus/ListScroll.h"

namespace {

constexpr float H = 1136;

TEST(ListScroll, EdgeFactorFollowsTheFingerInsideAndSlowsPastTheTop) {
  const struct {
    float y, maxScroll, factor;
  } cases[] = {
      {0, 500, 1},          {300, 500, 1},       {-H / 2, 500, 0.5f}, {-H, 500, 0},   {-H - 1, 500, 0},
      {H + 10, 500, 1},     {H + 10, -200, (H + 10 - 200) / H},      {-H / 4, -200, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " M " << c.maxScroll);
    EXPECT_NEAR(list_scroll::edgeFactor(c.y, c.maxScroll, H), c.factor, 1e-5f);
  }
}

TEST(ListScroll, PastTheBoundTheListSpringsBackAndTheVelocityIsDropped) {
  const float dt = 1.f / 60;
  list_scroll::CoastStep s = list_scroll::coast(540, 30, 500, dt);
  EXPECT_FLOAT_EQ(s.step, -40 * 5 * dt);
  EXPECT_FLOAT_EQ(s.velocity, 0);
  EXPECT_FALSE(s.stops);
  // A negative bound keeps the list between it and 0.
  s = list_scroll::coast(-250, 0, -200, dt);
  EXPECT_FLOAT_EQ(s.step, 50 * 5 * dt);
  s = list_scroll::coast(-100, 0, -200, dt);
  EXPECT_FLOAT_EQ(s.step, 0);
  EXPECT_TRUE(s.stops);
}

TEST(ListScroll, InsideTheBoundTheListCoastsOnTheDecayedVelocityUntilAStepIsATenthOfAPoint) {
  const float dt = 1.f / 60;
  // Moving up (a negative velocity) from 100 stays well inside [0, 500].
  float y = 100, v = -12;
  int frames = 0;
  bool stopped = false;
  while (!stopped && frames < 10000) {
    const list_scroll::CoastStep s = list_scroll::coast(y, v, 500, dt);
    EXPECT_FLOAT_EQ(s.velocity, v - 5 * dt * v);
    EXPECT_FLOAT_EQ(s.step, -s.velocity);
    y += s.step;
    v = s.velocity;
    stopped = s.stops;
    ++frames;
  }
  EXPECT_TRUE(stopped);
  EXPECT_LE(std::fabs(v), list_scroll::kStopStep);
  EXPECT_GT(frames, 10);
}

TEST(ListScroll, ALongFrameNeitherTurnsTheCoastAroundNorOvershootsTheBound) {
  // Half a second at once: taken as it stands, the decay factor 1 - 5 dt would be -1.5.
  list_scroll::CoastStep s = list_scroll::coast(100, 10, 500, 0.5f);
  EXPECT_GT(s.velocity, 0);
  EXPECT_LT(s.velocity, 10);
  // A whole second past the bound would spring 40 points past it the other way.
  s = list_scroll::coast(540, 0, 500, 1.f);
  EXPECT_LT(s.step, 0);
  EXPECT_GE(540 + s.step, 500);
}

TEST(ListScroll, ADragMovesTheListByTheEdgeFactorAndClicksEachHundredPointsOfMovement) {
  engine::Node list;
  list.setPosition(7, -H / 2);
  float velocity = 0, clickDistance = 0;
  // Half the screen past the top: the list moves half as far as the finger; the velocity is the
  // finger's step negated either way.
  EXPECT_FALSE(list_scroll::drag(list, 60, 500, H, velocity, clickDistance));
  EXPECT_FLOAT_EQ(list.getPositionX(), 7);
  EXPECT_FLOAT_EQ(list.getPositionY(), -H / 2 + 30);
  EXPECT_FLOAT_EQ(velocity, -60);
  EXPECT_FLOAT_EQ(clickDistance, 60);
  // Movement in both directions sums toward the click, which starts the sum again.
  EXPECT_FALSE(list_scroll::drag(list, -40, 500, H, velocity, clickDistance));
  EXPECT_TRUE(list_scroll::drag(list, 1, 500, H, velocity, clickDistance));
  EXPECT_FLOAT_EQ(clickDistance, 0);
}

TEST(ListScroll, ACoastFrameMovesTheListAndSaysWhenItStops) {
  engine::Node list;
  list.setPosition(3, 100);
  float velocity = -12;
  const float dt = 1.f / 60;
  EXPECT_FALSE(list_scroll::coastFrame(list, velocity, 500, dt));
  EXPECT_FLOAT_EQ(velocity, -12 + 5 * dt * 12);
  EXPECT_FLOAT_EQ(list.getPositionY(), 100 - velocity);
  EXPECT_FLOAT_EQ(list.getPositionX(), 3);
  velocity = 0.05f;
  EXPECT_TRUE(list_scroll::coastFrame(list, velocity, 500, dt));
}

}  // namespace
