// When actions start, advance and land, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class ActionTimingTest : public EngineTest {
 protected:
  // Steps frames one at a time; the 1-based number of the frame after which `done` first holds.
  template <class Done>
  int frameWhen(Done done, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      frames(1);
      if (done()) return frame;
    }
    return -1;
  }
};

}  // namespace

TEST_F(ActionTimingTest, FirstStepShowsTheStartAndNoTimePasses) {
  Node* n = attached();
  n->setPosition(10, 10);
  n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
  frames(1);
  EXPECT_EQ(n->getPosition(), Vec2(10, 10));
  frames(1);
  EXPECT_NEAR(n->getPositionX(), 11.f, 1e-4);  // one frame of 1/60 s out of 1 s
}

// Frame 1 shows the start; each later frame adds 1/60 s; a duration counts as reached within 1e-6 s.
TEST_F(ActionTimingTest, LastStepLandsExactlyOnTheEnd) {
  const struct {
    float duration;
    int landingFrame;
  } cases[] = {{0.35f, 22}, {0.1f, 7}, {1.f / 3.f, 21}, {0.34f, 22}, {0.5f, 31}, {2.7f, 163}, {0.f, 1}, {0.001f, 2}};
  // Far apart in magnitude, so that start + (end - start) rounds away from end.
  const Vec2 start(1000.7f, 123.456f);
  const Vec2 end(0.3f, -0.001f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    Node* n = attached();
    n->setPosition(start);
    n->runAction(MoveTo::create(c.duration, end));
    const int landed = frameWhen([&] { return n->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(landed, c.landingFrame);
    EXPECT_EQ(n->getPosition(), end);  // exactly, not nearly
  }
}

TEST_F(ActionTimingTest, DelayThenCallFiresInTheSeventhFrame) {
  // Frames 2..7 add 6 × 1/60 s = 0.1 s.
  bool fired = false;
  attached()->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })}));
  EXPECT_EQ(frameWhen([&] { return fired; }), 7);
}

TEST_F(ActionTimingTest, SequenceCarriesTheRestOfAFrameIntoTheNextStep) {
  Node* n = attached();
  n->runAction(Sequence::create({MoveBy::create(0.05f, Vec2(60, 0)), MoveBy::create(1.f, Vec2(0, 60))}));
  frames(5);  // 4/60 s elapsed: the first move ended at 3/60 s and the second has run 1/60 s
  EXPECT_EQ(n->getPositionX(), 60.f);
  EXPECT_NEAR(n->getPositionY(), 1.f, 1e-4);
}

TEST_F(ActionTimingTest, InstantStepsRunWhenReached) {
  std::vector<int> order;
  std::vector<int> frameOf;
  const auto mark = [&](int id) {
    return CallFunc::create([&, id] {
      order.push_back(id);
      frameOf.push_back(static_cast<int>(director()->getTotalFrames()) + 1);
    });
  };
  attached()->runAction(Sequence::create({mark(1), mark(2), DelayTime::create(0.f), mark(3), DelayTime::create(0.005f),
                                          mark(4), DelayTime::create(0.005f), mark(5), DelayTime::create(0.1f), mark(6)}));
  frames(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The start ones in the first frame; two short delays both end inside the second frame.
  EXPECT_EQ(frameOf, (std::vector<int>{1, 1, 1, 2, 2, 8}));
}

TEST_F(ActionTimingTest, ActionsOnADetachedNodeWaitUntilItEnters) {
  Node* n = Node::create();
  n->retain();
  bool fired = false;
  n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })}));
  n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
  frames(30);
  EXPECT_FALSE(fired);
  EXPECT_EQ(n->getPositionX(), 0.f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2);
  scene()->addChild(n);
  n->release();
  EXPECT_EQ(frameWhen([&] { return fired; }), 7);
  frames(24);
  EXPECT_EQ(n->getPositionX(), 30.f);
}

TEST_F(ActionTimingTest, PausedNodeAndPausedDirectorFreezeActions) {
  Node* n = attached();
  n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
  frames(16);  // 0.25 s
  const float halfway = n->getPositionX();
  EXPECT_NEAR(halfway, 15.f, 1e-3);
  n->pause();
  frames(30);
  EXPECT_EQ(n->getPositionX(), halfway);
  n->resume();
  director()->pause();
  frames(30);
  EXPECT_EQ(n->getPositionX(), halfway);
  director()->resume();
  frames(15);
  EXPECT_EQ(n->getPositionX(), 30.f);
}
