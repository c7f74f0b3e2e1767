// Actions and the action manager's entries are reused rather than allocated again: what they hold
// must still be theirs alone. Run under ASan in the clang build, where a block on the pool's lists
// is poisoned.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class PooledActionsTest : public EngineTest {
 protected:
  CallFunc* record(const std::string& what) { return CallFunc::create([this, what] { log.push_back(what); }); }
  std::vector<std::string> log;
};

}  // namespace

TEST(ActionPool, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
  void* a = ActionPool::take(40);
  const size_t before = ActionPool::spare(48);
  ActionPool::give(a, 40);
  EXPECT_EQ(ActionPool::spare(33), before + 1);  // 33..48 share a class
  EXPECT_EQ(ActionPool::take(48), a);
  EXPECT_EQ(ActionPool::spare(40), before);
  void* big = ActionPool::take(ActionPool::kLargest + 1);  // past the pool: the heap's own
  ActionPool::give(big, ActionPool::kLargest + 1);
  EXPECT_EQ(ActionPool::spare(ActionPool::kLargest + 1), 0u);
  ActionPool::give(a, 48);
}

TEST_F(PooledActionsTest, SequencesOfEveryLengthRunTheirMembersInOrder) {
  // Up to four members are held inside the sequence, more in a list of their own.
  for (int length : {1, 4, 5, 9}) {
    log.clear();
    std::vector<FiniteTimeAction*> members;
    std::vector<std::string> expected;
    for (int i = 0; i < length; ++i) {
      members.push_back(i % 2 ? static_cast<FiniteTimeAction*>(DelayTime::create(1 / 60.f)) : nullptr);
      members.push_back(record(std::to_string(i)));
      expected.push_back(std::to_string(i));
    }
    Sequence* sequence = Sequence::create(members);
    EXPECT_FLOAT_EQ(sequence->getDuration(), (length / 2) / 60.f) << length;
    Node* n = attached();
    n->runAction(sequence);
    frames(length + 2);
    EXPECT_EQ(log, expected) << length;
    EXPECT_EQ(n->getNumberOfRunningActions(), 0) << length;
  }
}

TEST_F(PooledActionsTest, AClosureIsHeldByItsActionAndLetGoWithIt) {
  Node* keep = Node::create();
  WeakRef<Node> weak(keep);
  {
    RefPtr<Node> held(keep);
    Node* n = attached();
    std::string big(200, 'x');  // a closure too big for std::function's own room
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([this, held, big] {
                                     log.push_back(big.substr(0, 3) + std::to_string(held->getReferenceCount()));
                                   })}));
  }
  frames(1);
  EXPECT_TRUE(weak.get()) << "the waiting closure keeps what it captured";
  frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"xxx1"}));
  frames(1);  // the finished sequence and its closure are gone, and with them the last reference
  EXPECT_FALSE(weak.get());
}

TEST_F(PooledActionsTest, EmptyCallbacksCallNothingAndCallFuncNGetsItsNode) {
  Node* n = attached();
  Node* seen = nullptr;
  void (*none)() = nullptr;
  n->runAction(Sequence::create({CallFunc::create(std::function<void()>()), CallFunc::create(none),
                                 CallFuncN::create(std::function<void(Node*)>()),
                                 CallFuncN::create([&seen](Node* node) { seen = node; })}));
  frames(2);
  EXPECT_EQ(seen, n);
}

TEST_F(PooledActionsTest, NodesThatLoseAndRegainActionsKeepTheirOwn) {
  // stopAllActions hands the node's entry back and the next node to get an action takes it over:
  // every node must then still find its own actions, and only them.
  Node* a = attached();
  Node* b = attached();
  Node* c = attached();
  for (int round = 0; round < 3; ++round) {
    a->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1, 0))));
    Action* tagged = DelayTime::create(5.f);
    tagged->setTag(10 + round);
    b->runAction(tagged);
    a->stopAllActions();
    c->runAction(DelayTime::create(5.f));
    a->runAction(DelayTime::create(5.f));
    b->stopAllActions();
    frames(1);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1) << round;
    EXPECT_EQ(b->getNumberOfRunningActions(), 0) << round;
    EXPECT_EQ(c->getNumberOfRunningActions(), round + 1) << round;
    EXPECT_EQ(b->getActionByTag(10 + round), nullptr) << round;
    a->stopAllActions();
  }
  // Stopped from a callback, the entries are handed back only after the pass, in board order, while
  // their targets were forgotten in the order the callback stopped them.
  Node* first = attached();
  Node* second = attached();
  first->runAction(DelayTime::create(5.f));
  second->runAction(DelayTime::create(5.f));
  c->runAction(CallFunc::create([first, second] {
    second->stopAllActions();
    first->stopAllActions();
  }));
  frames(1);
  Node* x = attached();
  Node* y = attached();
  Action* xs = DelayTime::create(5.f);
  xs->setTag(1);
  x->runAction(xs);
  y->runAction(DelayTime::create(5.f));
  y->runAction(DelayTime::create(5.f));
  EXPECT_EQ(x->getActionByTag(1), xs);
  EXPECT_EQ(x->getNumberOfRunningActions(), 1);
  EXPECT_EQ(y->getNumberOfRunningActions(), 2);
  EXPECT_EQ(first->getNumberOfRunningActions() + second->getNumberOfRunningActions(), 0);
  Node* gone = attached();
  gone->runAction(DelayTime::create(5.f));
  gone->removeFromParent();  // its entry goes with it and is handed to the next node
  Node* d = attached();
  d->runAction(record("d"));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"d"}));
  EXPECT_EQ(c->getNumberOfRunningActions(), 3);
}

TEST_F(PooledActionsTest, NodesThatLoseTheirActionsBetweenFramesRunAfterTheOthersWhenTheyGetNewOnes) {
  // The order is the order in which the nodes got their actions; a node that lost all of them starts
  // again at the end, however often that happens before the next frame.
  Node* a = attached();
  Node* b = attached();
  Node* c = attached();
  const auto every = [this](Node* n, const std::string& name) { n->runAction(RepeatForever::create(record(name))); };
  every(a, "a");
  every(b, "b");
  every(c, "c");
  frames(1);
  b->stopAllActions();
  every(b, "b");
  a->stopAllActions();
  every(a, "a");
  frames(1);
  c->stopAllActions();
  every(c, "c");
  b->stopAllActions();
  every(b, "b");
  c->stopAllActions();
  every(c, "c");
  frames(2);
  const std::vector<std::string> expected = {"a", "b", "c", "c", "b", "a", "a", "b", "c", "a", "b", "c"};
  EXPECT_EQ(log, expected);
  for (Node* n : {a, b, c}) EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}
