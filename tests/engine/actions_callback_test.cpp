// Callbacks that stop, replace or remove what is running them. Run under ASan in the clang build:
// nothing freed may be touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Checks that a callback may stop, replace or remove the actions and nodes being stepped. Tests
// build nodes with attached(), run sequences whose record() calls append to the shared log, step
// the scene with frames(), then compare the log with what should have run. A frame lasts 1/60 s
// and an action's first step takes no time, so a delay of 0.1 s ends in frame 7. Within a frame,
// nodes take turns in the order they first ran an action, so the order of the runAction calls
// matters.
constexpr int kTag = 7;

class ActionCallbackTest : public EngineTest {
 protected:
  Node* attached(Node* parent = nullptr) {
    Node* n = Node::create();
    (parent ? parent : scene())->addChild(n);
    return n;
  }
  // The text is captured by value because the call runs frames later, when the temporary string
  // passed in is gone.
  CallFunc* record(const std::string& what) { return CallFunc::create([this, what] { log.push_back(what); }); }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(ActionCallbackTest, CallbackRemovingItsOwnNodeMidSequence) {
  Node* n = attached();
  WeakRef<Node> weak(n);
  // The delay ends in frame 4, where the callback takes the node out of the scene in the middle of
  // the sequence's step.
  n->runAction(Sequence::create({DelayTime::create(0.05f), record("before"), CallFuncN::create([this](Node* self) {
                                   self->removeFromParent();
                                   // Still alive here: the frame holds it until the callback returns.
                                   log.push_back(self->getParent() ? "attached" : "detached");
                                 }),
                                 record("after"), MoveBy::create(1, Vec2(5, 5)), record("much later")}));
  frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "detached"}));
  EXPECT_FALSE(weak);  // freed once the frame let go of it
}

// Every way a callback can stop the composite running it, inside every composite: nothing later runs.
TEST_F(ActionCallbackTest, StoppedFromItsOwnCallbackRunsNothingAfter) {
  const struct {
    const char* name;
    std::function<void(Node*, Action*)> stop;
  } stops[] = {
      {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
      {"stopAction", [](Node* n, Action* running) { n->stopAction(running); }},
      {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(kTag); }},
      {"cleanup", [](Node* n, Action*) { n->cleanup(); }},
  };
  using Wrap = std::function<Action*(FiniteTimeAction* stopper, FiniteTimeAction* later)>;
  // In each shape the stopper comes before the later call and both are instant, so a stop that
  // failed would let both run in one frame. The nested shape also catches the outer sequence going
  // on after the inner one stopped.
  const struct {
    const char* name;
    Wrap wrap;
  } wraps[] = {
      {"Sequence", [](auto* s, auto* l) { return Sequence::create({s, l}); }},
      {"nested Sequence", [](auto* s, auto* l) { return Sequence::create({Sequence::create({s, l}), l}); }},
      {"Spawn", [](auto* s, auto* l) { return Spawn::create({s, l}); }},
      {"Repeat", [](auto* s, auto* l) { return Repeat::create(Sequence::create({s, l}), 3); }},
      {"RepeatForever", [](auto* s, auto* l) { return RepeatForever::create(Sequence::create({s, l})); }},
      {"eased Sequence", [](auto* s, auto* l) { return EaseOut::create(Sequence::create({s, l}), 0.8f); }},
  };
  for (const auto& stop : stops) {
    for (const auto& wrap : wraps) {
      SCOPED_TRACE(std::string(stop.name) + " in " + wrap.name);
      log.clear();
      Node* n = attached();
      // Filled in only after the stopper exists, since the composite is built around it. The
      // lambda reads it by reference when the frame runs; a copy would still be null.
      Action* running = nullptr;
      CallFuncN* stopper = CallFuncN::create([&, how = stop.stop](Node* self) {
        log.push_back("stop");
        how(self, running);
      });
      running = wrap.wrap(stopper, record("later"));
      // The tag sits on the composite, so stopActionByTag ends the whole of it.
      running->setTag(kTag);
      n->runAction(running);
      frames(5);
      EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
      EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
  }
}

TEST_F(ActionCallbackTest, CallFuncNRemovingAnAncestorWithCleanup) {
  Node* grand = attached();
  Node* parent = attached(grand);
  Node* child = attached(parent);
  const WeakRef<Node> weakGrand(grand), weakParent(parent), weakChild(child);
  // The child runs its action first, so its turn comes before its ancestors'. Removing the
  // grandparent cleans up the whole branch, including the node whose callback is still on the
  // stack.
  child->runAction(Sequence::create({CallFuncN::create([this](Node* self) {
                                       log.push_back("remove");
                                       self->getParent()->getParent()->removeFromParent();
                                     }),
                                     record("child later")}));
  // Actions of the removed nodes that would have run later in the same frame do not run.
  parent->runAction(record("parent"));
  // A delay of zero ends in the first frame, the same one as the removal.
  grand->runAction(Sequence::create({DelayTime::create(0.f), record("grand")}));
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"remove"}));
  EXPECT_FALSE(weakGrand);
  EXPECT_FALSE(weakParent);
  EXPECT_FALSE(weakChild);
}

TEST_F(ActionCallbackTest, CallbackRemovingAnotherNodeWhoseActionsComeLater) {
  Node* a = attached();
  Node* b = attached();
  const WeakRef<Node> weakB(b);
  // Both delays end in frame 7. Since a ran its action first, b is gone before its own record is
  // reached.
  a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { b->removeFromParent(); })}));
  b->runAction(Sequence::create({DelayTime::create(0.1f), record("b")}));
  frames(10);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(weakB);
}

TEST_F(ActionCallbackTest, CallbackReplacingItsNodesActions) {
  Node* n = attached();
  n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  n->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([this](Node* self) {
                                   // Ends the endless rotation and the sequence this callback
                                   // belongs to. Actions run after this line are new and must
                                   // survive the stop.
                                   self->stopAllActions();
                                   self->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
                                   self->runAction(Sequence::create({record("first step in this frame"), DelayTime::create(0.1f), record("new done")}));
                                 }),
                                 record("old later")}));
  frames(7);  // the replacement happens in frame 7, and the new actions take their first step in it
  EXPECT_EQ(log, (std::vector<std::string>{"first step in this frame"}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 2);
  const float turned = n->getRotation();
  // The new actions' first step in frame 7 took no time, so their 0.1 s is up six frames later, in
  // frame 13.
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"first step in this frame", "new done"}));
  EXPECT_EQ(n->getPositionX(), 60.f);
  EXPECT_EQ(n->getRotation(), turned);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// Whether the other node's actions were stepped before or after the callback's in the frame, what
// the callback runs on it takes its first step in this frame.
TEST_F(ActionCallbackTest, CallbackRunningActionsOnAnotherNodeStartsThemInThisFrameEitherWay) {
  Node* first = attached();
  Node* second = attached();
  first->runAction(RepeatForever::create(RotateBy::create(1, 90)));   // first's turn comes first
  second->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  // The sequence on second is run first, yet the log begins with the one on first: the nodes'
  // turns decide, not the order of this loop.
  for (auto [from, to, name] : {std::tuple{second, first, "on an earlier node"}, std::tuple{first, second, "on a later node"}}) {
    // The loop variables are gone by frame 7, so the callback keeps copies of them.
    from->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this, to = to, name = name] {
                                        to->runAction(Sequence::create({record(std::string(name) + " starts"),
                                                                        DelayTime::create(0.1f),
                                                                        record(std::string(name) + " ends")}));
                                      })}));
  }
  frames(7);  // both callbacks run in frame 7
  EXPECT_EQ(log, (std::vector<std::string>{"on a later node starts", "on an earlier node starts"}));
  frames(5);
  EXPECT_EQ(log.size(), 2u);
  frames(1);  // both end in the same frame, in the order of their nodes' turns
  EXPECT_EQ(log, (std::vector<std::string>{"on a later node starts", "on an earlier node starts", "on an earlier node ends",
                                           "on a later node ends"}));
}

TEST_F(ActionCallbackTest, CallbackRunningMoreActionsOnItsNode) {
  Node* n = attached();
  // The callback runs in frame 1, so the added delay ends in frame 7 and the sequence's own 0.2 s
  // in frame 13, the last one stepped.
  n->runAction(Sequence::create({CallFuncN::create([this](Node* self) {
                                   self->runAction(Sequence::create({DelayTime::create(0.1f), record("added")}));
                                 }),
                                 DelayTime::create(0.2f), record("own")}));
  frames(13);
  EXPECT_EQ(log, (std::vector<std::string>{"added", "own"}));
}

TEST_F(ActionCallbackTest, RemoveSelfRemovesWithCleanupAndEndsTheSequence) {
  Node* n = attached();
  Node* kid = attached(n);
  const WeakRef<Node> weak(n);
  // Would fire in frame 31 of the 40, but its parent's removal in frame 7 cleans up children too.
  kid->runAction(Sequence::create({DelayTime::create(0.5f), record("kid")}));
  n->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), RemoveSelf::create(), record("later")}));
  frames(40);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(weak);
}

TEST_F(ActionCallbackTest, RemovedWithoutCleanupActionsWaitAndResume) {
  Node* n = attached();
  // Keeps the node alive between parents, so release() must wait until addChild() has given it a
  // new one.
  n->retain();
  n->runAction(Sequence::create({DelayTime::create(0.1f), record("fired")}));
  frames(3);
  n->removeFromParentAndCleanup(false);
  frames(30);
  EXPECT_TRUE(log.empty());
  scene()->addChild(n);
  n->release();
  // Before the removal 2/60 s had passed, and four more frames make 0.1 s. The delay goes on where
  // it stopped: the 30 frames outside the scene do not count.
  frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"fired"}));
}
