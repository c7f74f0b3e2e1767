// What each interval action does to its node halfway and at the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Runs actions on nodes by stepping whole frames of 1/60 s and compares what the nodes then show
// with values worked out by hand. The table-driven test pairs each action with a function that
// reads the property it changes, so one loop can check moves, scales, turns, fades and tints
// alike. The first frame after an action is given only shows the start, so 31 frames make half a
// second and 61 a full one. The later tests cover the direction of a turn and how moves share a
// node's position with other moves and with direct writes.
class IntervalActionTest : public EngineTest {};

// The property of the node an action changes, read as numbers.
using Reading = std::function<std::vector<float>(const Node*)>;
const Reading position = [](const Node* n) { return std::vector<float>{n->getPositionX(), n->getPositionY()}; };
const Reading scale = [](const Node* n) { return std::vector<float>{n->getScaleX(), n->getScaleY()}; };
const Reading rotation = [](const Node* n) { return std::vector<float>{n->getRotation()}; };
// Opacity is read back as a whole number, so a halfway value such as 50.5 cannot be met exactly;
// the fade rows therefore allow at least 0.5.
const Reading opacity = [](const Node* n) { return std::vector<float>{float(n->getOpacity())}; };
const Reading color = [](const Node* n) {
  const Color3B c = n->getColor();
  return std::vector<float>{float(c.r), float(c.g), float(c.b)};
};

struct IntervalCase {
  std::string name;
  // A factory, so the action is created only when its own case runs.
  std::function<ActionInterval*()> make;  // every one lasts 1 s
  Reading read;
  std::vector<float> half;
  std::vector<float> end;
  float tolerance;  // halfway only; the end is exact
};

}  // namespace

// The node starts at (10, 20), scale 2, rotation 30, opacity 101, white.
TEST_F(IntervalActionTest, HalfwayAndEndValues) {
  // Halfway values follow from the start state. The Bezier rows give y = (20 + 3*120 + 3*120 + 20)
  // / 8 = 95, JumpTo gives the midpoint 30 plus the full height 50 = 80, and ScaleBy multiplies,
  // so 2 goes to 6 by way of 4.
  const IntervalCase cases[] = {
      {"MoveBy", [] { return MoveBy::create(1, Vec2(100, -40)); }, position, {60, 0}, {110, -20}, 1e-3f},
      {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 60)); }, position, {60, 40}, {110, 60}, 1e-3f},
      {"JumpBy one hop peaks halfway", [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); }, position, {60, 70}, {110, 20}, 1e-3f},
      {"JumpBy two hops touch down halfway", [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); }, position, {60, 20}, {110, 20}, 1e-3f},
      {"JumpTo", [] { return JumpTo::create(1, Vec2(110, 40), 50, 1); }, position, {60, 80}, {110, 40}, 1e-3f},
      {"BezierTo", [] { return BezierTo::create(1, {Vec2(10, 120), Vec2(110, 120), Vec2(110, 20)}); }, position, {60, 95}, {110, 20}, 1e-3f},
      {"BezierBy", [] { return BezierBy::create(1, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, position, {60, 95}, {110, 20}, 1e-3f},
      {"DelayTime", [] { return DelayTime::create(1); }, position, {10, 20}, {10, 20}, 0},
      {"ScaleTo uniform", [] { return ScaleTo::create(1, 3); }, scale, {2.5f, 2.5f}, {3, 3}, 1e-5f},
      {"ScaleTo per axis", [] { return ScaleTo::create(1, 0, 5); }, scale, {1, 3.5f}, {0, 5}, 1e-5f},
      {"ScaleBy uniform", [] { return ScaleBy::create(1, 3); }, scale, {4, 4}, {6, 6}, 1e-5f},
      {"ScaleBy per axis", [] { return ScaleBy::create(1, 0.5f, 2); }, scale, {1.5f, 3}, {1, 4}, 1e-5f},
      {"RotateBy", [] { return RotateBy::create(1, -90); }, rotation, {-15}, {-60}, 1e-4f},
      {"RotateTo the short way", [] { return RotateTo::create(1, 350); }, rotation, {10}, {350}, 1e-4f},
      {"FadeTo", [] { return FadeTo::create(1, 1); }, opacity, {51}, {1}, 0.5f},
      {"FadeIn", [] { return FadeIn::create(1); }, opacity, {178}, {255}, 0.5f},
      {"FadeOut", [] { return FadeOut::create(1); }, opacity, {50.5f}, {0}, 0.6f},
      {"TintTo", [] { return TintTo::create(1, Color3B(0, 100, 255)); }, color, {127.5f, 177.5f, 255}, {0, 100, 255}, 0.6f},
      {"TintTo from channels", [] { return TintTo::create(1, 255, 0, 55); }, color, {255, 127.5f, 155}, {255, 0, 55}, 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = attached();
    n->setPosition(10, 20);
    n->setScale(2);
    n->setRotation(30);
    // Colour is not set here: the tint rows count on a new node being white.
    n->setOpacity(101);
    n->runAction(c.make());
    frames(31);  // the start, then 0.5 s
    const std::vector<float> half = c.read(n);
    // Stops before the loop below could index past the expected components.
    ASSERT_EQ(half.size(), c.half.size());
    for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], c.tolerance) << "component " << i;
    // Frame 60 is 59/60 s in, so the action must still be running; one more frame ends it.
    frames(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_EQ(c.read(n), c.end);
  }
}

TEST_F(IntervalActionTest, RotateToTurnsTheShortWay) {
  // Turns lie above -180 and up to 180, so an exact half turn comes out positive whichever way it
  // is asked for. Whole circles drop out: -1000 to 1000 is 2000, less five circles 200, hence
  // -160.
  const struct {
    float from, to, turn;
  } cases[] = {
      {0, 90, 90},     {0, 270, -90},  {350, 10, 20},    {10, 350, -20},  {0, 180, 180},  {0, -180, 180},
      {180, 0, 180},   {-90, 90, 180}, {720, 30, 30},    {0, 540, 180},   {45, 45, 0},    {-170, 170, -20},
      {0, 181, -179},  {0, -181, 179}, {-1000, 1000, -160},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(RotateTo::shortTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
  // And on a node: halfway is half the short turn; the end is the angle as given.
  Node* n = attached();
  n->setRotation(350);
  n->runAction(RotateTo::create(1, 30));
  frames(31);
  // 350 plus half of the 40 degree turn; the angle runs past 360 without wrapping until the end
  // sets 30.
  EXPECT_NEAR(n->getRotation(), 370, 1e-3);
  frames(30);
  EXPECT_EQ(n->getRotation(), 30.f);
}

TEST_F(IntervalActionTest, ParallelMovesAddUp) {
  Node* n = attached();
  n->setPosition(10, 20);
  n->runAction(MoveBy::create(1, Vec2(100, 0)));
  n->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
  // The shorter move ends in frame 31 and the longer one in frame 61, and neither may undo the
  // other's share.
  frames(61);
  EXPECT_EQ(n->getPosition(), Vec2(110, 70));
}

TEST_F(IntervalActionTest, AHopWithADriftEndsShiftedByTheDrift) {
  // A bouncing pick-up: it hops to a point while drifting on its own.
  Node* n = attached();
  n->runAction(JumpTo::create(0.5f, Vec2(100, 0), 40, 1));
  n->runAction(MoveBy::create(1.f, Vec2(-10, 8)));
  frames(31);
  // The hop has just landed at x 100 while the drift is half done at (-5, 4), so landing must not
  // put the node back on the hop's bare target.
  EXPECT_NEAR(n->getPositionX(), 95.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 4.f, 1e-3);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 90.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 8.f, 1e-3);
}

TEST_F(IntervalActionTest, MoveFollowsAPositionSetByGameCode) {
  Node* n = attached();
  n->runAction(MoveBy::create(1, Vec2(100, 0)));
  frames(31);
  // Only y really changes. The move has to add its steps to the current position, since one worked
  // out from the remembered start would pull y back from 300.
  n->setPosition(n->getPositionX(), 300);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
  EXPECT_EQ(n->getPositionY(), 300.f);
}
