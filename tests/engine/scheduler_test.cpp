/*
 * Checks when timers and per-frame updates run, in what order, and what happens when callbacks
 * change the schedule while it is running. Most tests put callbacks on a node, advance the
 * director by frames of a sixtieth of a second and compare counts or frame numbers. A node's
 * timers count only while it is in the running scene and not paused. The last test drives a
 * Scheduler of its own, without the director, to look closely at how removed updates make way for
 * new ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

constexpr float kFrame = 1.f / 60.f;

class SchedulerTest : public EngineTest {};

// Records its name at each update, so the log shows the order of the calls. The log pointer must
// be set before the first frame runs, as update uses it without a check.
class UpdateNode : public Node {
 public:
  std::vector<std::string>* log = nullptr;
  void update(float) override { log->push_back(getName()); }
};

}  // namespace

TEST_F(SchedulerTest, TimerShorterThanAFrameCatchesUp) {
  int calls = 0;
  float lastDt = 0;
  // The interval is shorter than a frame of about 0.0167 s, so some frames have to fire the timer
  // twice to reach 100 calls in a second. The callback receives its own interval, not the frame's
  // time.
  attached()->schedule([&](float dt) { ++calls; lastDt = dt; }, 0.01f, "typewriter");
  frames(60);  // one second
  EXPECT_NEAR(calls, 100, 1);
  EXPECT_FLOAT_EQ(lastDt, 0.01f);
}

TEST_F(SchedulerTest, HalfSecondTimerFiresOnEveryThirtiethFrame) {
  std::vector<uint64_t> firedAt;
  attached()->schedule([&](float) { firedAt.push_back(director()->getTotalFrames()); }, 0.5f, "tick");
  const uint64_t start = director()->getTotalFrames();
  frames(120);
  ASSERT_EQ(firedAt.size(), 4u);
  // Half a second is 30 frames, and the thirtieth has index 29, so the calls fall on 29, 59, 89
  // and 119.
  for (size_t i = 0; i < firedAt.size(); ++i) EXPECT_EQ(firedAt[i] - start, 29 + 30 * i);  // frame index, 0-based
}

// A timer that starts inside a frame, before the timer stage (from input or an update), counts from
// that frame's moment: the frame's own dt is time from before it existed. It then fires with a delay
// action started at the same moment.
TEST_F(SchedulerTest, TimerStartedInAFramesUpdateCountsFromThatFrame) {
  struct Starter : Node {
    std::function<void()> once;
    void update(float) override {
      // The callback is taken out of the member before it is called, so it runs in one update
      // only.
      if (once) std::exchange(once, nullptr)();
    }
  };
  auto* starter = engine::create<Starter>();
  scene()->addChild(starter);
  starter->scheduleUpdate();
  uint64_t startedAt = 0, timerAt = 0, onceAt = 0, actionAt = 0, enteredTimerAt = 0;
  auto now = [this] { return director()->getTotalFrames(); };
  starter->once = [&] {
    startedAt = now();
    starter->schedule([&](float) { if (!timerAt) timerAt = now(); }, 0.5f, "tick");
    starter->scheduleOnce([&](float) { onceAt = now(); }, 0.5f, "once");
    starter->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { actionAt = now(); })}));
    // A node that starts running here: its timer was set up while it was detached.
    Node* late = Node::create();
    late->schedule([&](float) { if (!enteredTimerAt) enteredTimerAt = now(); }, 0.5f, "late");
    // Entering the scene starts the timer's count in this same frame, although it was scheduled on
    // the line before.
    scene()->addChild(late);
  };
  frames(40);
  // The starting frame adds nothing, so the count is a full 30 frames. Counting that frame's own
  // time would give 29.
  EXPECT_EQ(timerAt - startedAt, 30u);
  EXPECT_EQ(onceAt - startedAt, 30u);
  EXPECT_EQ(enteredTimerAt - startedAt, 30u);
  EXPECT_EQ(actionAt - startedAt, 30u);
}

TEST_F(SchedulerTest, TimersOfADetachedNodeWaitUntilItEnters) {
  Node* n = Node::create();
  int calls = 0;
  n->schedule([&](float) { ++calls; }, 0.1f, "t");
  // The node has no parent while the next frames run, so the test holds its own reference until
  // the scene has taken one.
  n->retain();
  frames(30);
  EXPECT_EQ(calls, 0);
  scene()->addChild(n);
  n->release();
  // An interval of 0.1 s is 6 frames. Five pass without a call and the sixth brings it, so the 30
  // frames spent detached did not count.
  frames(5);
  EXPECT_EQ(calls, 0);  // the first call comes one interval after it starts running
  frames(1);
  EXPECT_EQ(calls, 1);
  // Cleanup is turned off, so this shows that leaving the scene is enough to stop the calls.
  n->removeFromParentAndCleanup(false);
  frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, SchedulingAPendingKeyAgainRestartsItsCountdown) {
  Node* n = attached();
  int a = 0, b = 0;
  n->schedule([&](float) { ++a; }, 0.5f, "k");
  frames(20);
  // The same key replaces the callback and starts the wait again. After 40 frames the first timer
  // would have been due at 30, yet nothing has fired; the new one comes at 20 + 30 = 50.
  n->schedule([&](float) { ++b; }, 0.5f, "k");
  frames(20);
  EXPECT_EQ(a + b, 0);
  frames(10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, OneShotWithDelayAndRepeatCounts) {
  Node* n = attached();
  int once = 0, repeated = 0;
  n->scheduleOnce([&](float) { ++once; }, 1.0f, "once");
  // The count of 2 is for repeats after the first call, which makes three calls.
  n->schedule([&](float) { ++repeated; }, 0.1f, 2, 0.f, "three");
  frames(120);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfOrRemoveItsTarget) {
  Node* n = attached();
  int calls = 0;
  n->schedule([&, n](float) { ++calls; n->unschedule("self"); }, 0.01f, "self");
  frames(10);
  // The interval is shorter than a frame, so this also shows that no catch-up call follows once
  // the callback has unscheduled itself.
  EXPECT_EQ(calls, 1);

  // A weak reference lets the callback remove the node and the test see afterwards that it is
  // gone; a strong one would keep it alive.
  WeakRef<Node> victim = attached();
  int victimCalls = 0;
  victim->schedule([&](float) { ++victimCalls; victim->removeFromParent(); }, 0.01f, "gone");
  frames(10);
  EXPECT_EQ(victimCalls, 1);
  EXPECT_FALSE(victim);
}

TEST_F(SchedulerTest, CallbackMayRescheduleItsOwnKey) {
  Node* n = attached();
  int calls = 0;
  // The function captures itself by reference so that it can pass itself on, and it must therefore
  // outlive the frames below.
  std::function<void(float)> again = [&](float) {
    ++calls;
    n->scheduleOnce(again, 0.1f, "chain");
  };
  n->scheduleOnce(again, 0.1f, "chain");
  // Ten waits of 6 frames each end at frame 60, with one frame to spare; the next call would come
  // at 66.
  frames(61);
  EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
  std::vector<std::string> log;
  // The nodes are scheduled out of order on purpose. Lower priorities run first, and a and b share
  // priority 0, so they keep the order in which they were scheduled.
  const std::pair<const char*, int> nodes[] = {{"late", 5}, {"a", 0}, {"early", -1}, {"b", 0}};
  for (auto [name, priority] : nodes) {
    auto* n = engine::create<UpdateNode>();
    n->log = &log;
    n->setName(name);
    scene()->addChild(n);
    n->scheduleUpdateWithPriority(priority);
  }
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "late"}));
}

TEST_F(SchedulerTest, PausedDirectorFreezesTimersAndLongFramesAreCapped) {
  int calls = 0;
  attached()->schedule([&](float) { ++calls; }, 0.05f, "t");
  director()->pause();
  frames(60);
  EXPECT_EQ(calls, 0);
  director()->resume();
  director()->stepFrame(5.f);  // a stall counts as 0.1 s at most
  // The capped 0.1 s holds two intervals of 0.05 s; the full 5 s would have given 100 calls.
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, PausedNodeKeepsItsTimersFrozen) {
  Node* n = attached();
  int calls = 0;
  n->schedule([&](float) { ++calls; }, 0.1f, "t");
  n->pause();
  frames(30);
  EXPECT_EQ(calls, 0);
  n->resume();
  // The 30 paused frames are not made up for: after resuming, one interval of 6 frames gives one
  // call.
  frames(6);
  EXPECT_EQ(calls, 1);
}

// Updates that go leave their cells and count entries to the next ones: each must run as a fresh one
// would (its own target, priority, pause and callback), and what a gone callback held is let go.
TEST_F(SchedulerTest, UpdatesMadeFromGoneOnesRunAsFreshOnes) {
  Scheduler scheduler;
  // The scheduler is handed raw pointers and the nodes have no parent, so these references keep
  // them alive throughout.
  RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  std::vector<std::string> log;
  auto logs = [&log](const char* name) { return [&log, name](float) { log.push_back(name); }; };
  // The use count shows whether a callback that captured this pointer still exists.
  auto held = std::make_shared<int>(0);
  // This one starts paused, so the first run logs only b.
  scheduler.scheduleUpdate(a.get(), 5, true, logs("a"));
  scheduler.scheduleUpdate(b.get(), -1, false, [held, &log](float) { log.push_back("b"); });
  scheduler.runUpdates(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  scheduler.unscheduleUpdate(a.get());
  scheduler.unscheduleUpdate(b.get());
  // Only the local pointer is left, so unscheduling destroyed the callback at once and did not
  // leave it in an unused cell.
  EXPECT_EQ(held.use_count(), 1);

  log.clear();
  scheduler.scheduleUpdate(c.get(), 0, false, logs("c"));
  // The node was paused when its first update was removed. Scheduled again, it must run unpaused,
  // with its new priority and callback.
  scheduler.scheduleUpdate(a.get(), -2, false, logs("a again"));
  scheduler.scheduleUpdate(d.get(), 9, false, logs("d"));
  EXPECT_FALSE(scheduler.isTargetPaused(a.get()));
  scheduler.runUpdates(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a again", "c", "d"}));
  log.clear();
  scheduler.pauseTarget(c.get());
  scheduler.pauseTarget(b.get());  // gone: nothing of it is left to pause
  scheduler.runUpdates(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a again", "d"}));
  scheduler.unscheduleAllForTarget(d.get());
  log.clear();
  // The pause asked for while b had no update left no mark, so b runs now. The earlier pause of c
  // still holds, which is why c is missing from the log.
  scheduler.scheduleUpdate(b.get(), 1, false, logs("b again"));
  scheduler.runUpdates(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a again", "b again"}));
}
