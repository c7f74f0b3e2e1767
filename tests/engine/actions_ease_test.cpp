// Easing curves, read through an eased move of 1 point along x.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Checks the easing curves by value, then eased actions stepped in a scene. A move from x = 0 to 1
// makes the node's x the eased progress itself, so curve() can read a curve at one t without
// running frames. The scene tests count frames of 1/60 s, the first of which takes no time.
class EaseTest : public EngineTest {};

enum class Kind { In, Out, InOut };

ActionInterval* eased(Kind kind, ActionInterval* inner, float rate) {
  switch (kind) {
    case Kind::In: return EaseIn::create(inner, rate);
    case Kind::Out: return EaseOut::create(inner, rate);
    case Kind::InOut: return EaseInOut::create(inner, rate);
  }
  return nullptr;
}

// The eased progress at t: where the eased unit move puts the node.
float curve(Kind kind, float rate, float t) {
  Node* n = Node::create();
  ActionInterval* a = eased(kind, MoveBy::create(1, Vec2(1, 0)), rate);
  // Nothing steps this node, so the action is started by hand. This must come before update(),
  // which takes a fraction of the duration, not seconds.
  a->startWithTarget(n);
  a->update(t);
  return n->getPositionX();
}

}  // namespace

// The values fit t^rate for In, t^(1/rate) for Out, and two mirrored halves for InOut: 0.5 *
// (2t)^rate, then 1 - 0.5 * (2 - 2t)^rate. At rate 2 and t 0.75 the latter gives 1 - 0.5 * 0.25 =
// 0.875.
TEST_F(EaseTest, CurveValues) {
  const struct {
    Kind kind;
    float rate, t, expected;
  } cases[] = {
      {Kind::In, 2, 0.5f, 0.25f},
      {Kind::In, 3, 0.5f, 0.125f},
      {Kind::In, 0.5f, 0.25f, 0.5f},
      {Kind::Out, 2, 0.25f, 0.5f},
      {Kind::Out, 0.8f, 0.5f, std::pow(0.5f, 1.25f)},  // the side panels and arcing shots
      {Kind::Out, 0.5f, 0.5f, 0.25f},
      {Kind::InOut, 2, 0.25f, 0.125f},
      {Kind::InOut, 2, 0.5f, 0.5f},
      {Kind::InOut, 2, 0.75f, 0.875f},
      {Kind::InOut, 0.5f, 0.125f, 0.25f},
      {Kind::InOut, 0.5f, 0.875f, 0.75f},
      {Kind::InOut, 0.08f, 0.25f, 0.5f * std::pow(0.5f, 0.08f)},  // the black-hole pull
      {Kind::InOut, 0.08f, 0.75f, 1.f - 0.5f * std::pow(0.5f, 0.08f)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(curve(c.kind, c.rate, c.t), c.expected, 1e-5)
        << "kind " << int(c.kind) << " rate " << c.rate << " t " << c.t;
  }
}

TEST_F(EaseTest, EveryCurveKeepsItsEnds) {
  for (Kind kind : {Kind::In, Kind::Out, Kind::InOut}) {
    for (float rate : {0.08f, 0.5f, 0.8f, 1.f, 2.f, 5.f}) {
      EXPECT_EQ(curve(kind, rate, 0), 0.f) << int(kind) << " " << rate;
      EXPECT_EQ(curve(kind, rate, 1), 1.f) << int(kind) << " " << rate;
    }
  }
}

TEST_F(EaseTest, AnEasedMoveLandsExactlyAndOnTime) {
  Node* n = Node::create();
  scene()->addChild(n);
  // Floats near 1000 are about 0.00006 apart, so adding the distance to this start would miss 0.3.
  // The last step must give the target itself.
  n->setPosition(1000.7f, 123.456f);
  n->runAction(EaseInOut::create(MoveTo::create(0.35f, Vec2(0.3f, -0.001f)), 0.08f));
  // 20/60 s have passed; frame 22 reaches 21/60 s, which is the full 0.35 s.
  frames(21);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
  frames(1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  EXPECT_EQ(n->getPosition(), Vec2(0.3f, -0.001f));
}

TEST_F(EaseTest, EasingASequenceReshapesItsWholeTimeline) {
  bool fired = false;
  Node* n = Node::create();
  scene()->addChild(n);
  // Eased in with rate 2, the call at the sequence's halfway mark comes at t = sqrt(0.5) of 1 s.
  n->runAction(EaseIn::create(
      Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { fired = true; }), DelayTime::create(0.5f)}), 2));
  // The eased time is 0.49 here and about 0.514 one frame later, past the call at 0.5.
  frames(43);  // 0.7 s
  EXPECT_FALSE(fired);
  frames(1);  // 0.7167 s
  EXPECT_TRUE(fired);
}

TEST_F(EaseTest, NullInnerActionGivesNull) {
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
  EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
  EXPECT_EQ(EaseInOut::create(nullptr, 2), nullptr);
}
