// Spawn, Repeat and RepeatForever, and null members.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Checks how spawns, repeats and sequences share out time among their members, and what null
// members and edge counts do. Most tests pass a vector to markFrame() and compare the frame
// numbers its calls wrote there; the call holds a reference, so the vector must outlive the
// frames. A frame lasts 1/60 s and an action's first step takes no time, so 0.1 s ends in frame 7.
class CompositeActionTest : public EngineTest {
 protected:
  // A call that records the 1-based frame it ran in.
  CallFunc* markFrame(std::vector<int>& out) {
    // The director's count leaves out the frame being stepped: it is still 0 during the first.
    return CallFunc::create([this, &out] { out.push_back(static_cast<int>(director()->getTotalFrames()) + 1); });
  }
};

}  // namespace

TEST_F(CompositeActionTest, SpawnLastsAsLongAsItsLongestMember) {
  Node* n = attached();
  Spawn* spawn = Spawn::create({MoveBy::create(0.5f, Vec2(30, 0)), FadeTo::create(1.f, 55), ScaleTo::create(0.25f, 2)});
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
  n->runAction(spawn);
  frames(31);  // 0.5 s: the move and the scale are done, the fade is halfway
  EXPECT_EQ(n->getPositionX(), 30.f);
  EXPECT_EQ(n->getScale(), 2.f);
  // The fade runs from 255 to 55, so its middle is 155.
  EXPECT_NEAR(n->getOpacity(), 155, 1);
  n->setScale(5);  // a finished member no longer touches the node
  frames(30);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  EXPECT_EQ(n->getOpacity(), 55);
  EXPECT_EQ(n->getScale(), 5.f);
}

TEST_F(CompositeActionTest, NullMembersAreSkipped) {
  std::vector<int> calls;
  Sequence* seq = Sequence::create({nullptr, DelayTime::create(0.1f), nullptr, markFrame(calls)});
  EXPECT_FLOAT_EQ(seq->getDuration(), 0.1f);
  Node* n = attached();
  n->runAction(seq);
  n->runAction(Spawn::create({nullptr, markFrame(calls)}));
  n->runAction(Sequence::create({nullptr}));
  frames(10);
  // The spawn has no delay and marks frame 1; the sequence marks frame 7 although it was run
  // first.
  EXPECT_EQ(calls, (std::vector<int>{1, 7}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CompositeActionTest, RepeatRunsItsActionNTimesCarryingTime) {
  std::vector<int> calls;
  Node* n = attached();
  n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), markFrame(calls)}), 3));
  n->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3));
  frames(30);
  // A round starts in the frame that ended the one before, so the marks are 6 frames apart. With a
  // fresh zero step in the next frame they would be 7, 14 and 21.
  EXPECT_EQ(calls, (std::vector<int>{7, 13, 19}));
  EXPECT_EQ(n->getPositionX(), 30.f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CompositeActionTest, RepeatEdgeCounts) {
  std::vector<int> calls;
  Node* n = attached();
  n->runAction(Repeat::create(markFrame(calls), 4));  // instant: all four at once
  n->runAction(Repeat::create(markFrame(calls), 0));
  frames(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(CompositeActionTest, RepeatForeverKeepsGoing) {
  std::vector<int> ticks;
  std::vector<int> everyFrame;
  Node* n = attached();
  n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), markFrame(ticks)})));
  n->runAction(RepeatForever::create(RotateBy::create(1.f, 360)));
  n->runAction(RepeatForever::create(markFrame(everyFrame)));
  frames(91);  // 1.5 s
  EXPECT_EQ(ticks, (std::vector<int>{7, 13, 19, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91}));
  EXPECT_NEAR(n->getRotation(), 540, 1e-2);
  // An instant action repeated forever runs once a frame, unlike Repeat, which does all its
  // instant rounds in one frame.
  EXPECT_EQ(everyFrame.size(), 91u);
  EXPECT_EQ(n->getNumberOfRunningActions(), 3);
}

TEST_F(CompositeActionTest, MembersStartFromTheNodeAsItIsWhenReached) {
  Node* n = attached();
  n->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFuncN::create([](Node* node) {
                                   node->setPosition(100, 100);
                                 }),
                                 MoveBy::create(0.1f, Vec2(0, 10)), FadeOut::create(0.1f)}));
  frames(20);
  // The second move starts from (100, 100), where the callback put the node, not from the first
  // move's end at (10, 0).
  EXPECT_EQ(n->getPosition(), Vec2(100, 110));
  EXPECT_EQ(n->getOpacity(), 0);
}
