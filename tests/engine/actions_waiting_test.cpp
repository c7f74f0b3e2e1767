// A sequence waiting inside a pause is not stepped frame by frame: its steps are handed over when
// the pause nears its end or when the node's actions change. Every frame must still come
// out as stepping it would have made it, to the last bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// A pause the action manager does not know for one: stepped every frame.
class SteppedWait : public DelayTime {
 public:
  static SteppedWait* create(float duration) { return engine::create<SteppedWait>(duration); }
  double idleUntil() const override { return 0; }
};

constexpr int kTag = 7;

// Two nodes run the same sequence, one pausing in a DelayTime and one in a SteppedWait; whatever a
// case does to one it does to the other at the same moment of the frame.
class WaitingActionsTest : public EngineTest {
 protected:
  struct Twin {
    Node* node;
    std::vector<std::string> log;
  };
  Sequence* sequence(FiniteTimeAction* wait, Twin& twin, float moveSeconds) {
    Sequence* s = Sequence::create({wait, MoveBy::create(moveSeconds, Vec2(100, 0)),
                                    CallFunc::create([this, &twin] { twin.log.push_back("end " + std::to_string(frame)); })});
    s->setTag(kTag);
    return s;
  }
  int frame = 0;
};

}  // namespace

TEST_F(WaitingActionsTest, APauseComesOutAsSteppingItWouldHaveDoneWhateverHappensDuringIt) {
  // What happens to the twins, from a callback of a node stepped before them, between frames or
  // from a callback of a node stepped after them, in frame `at` (inside most pauses).
  enum class When { Before, Between, After };
  struct Case {
    const char* name;
    When when;
    std::function<void(Node*)> act;
  };
  const auto noop = [](Node*) {};
  const Case cases[] = {
      {"nothing", When::Between, noop},
      {"paused", When::Between, [](Node* n) { n->pause(); }},
      {"given a move", When::Between, [](Node* n) { n->runAction(MoveBy::create(0.2f, Vec2(0, 5))); }},
      {"given a move from a callback before it", When::Before,
       [](Node* n) { n->runAction(MoveBy::create(0.2f, Vec2(0, 5))); }},
      {"given a move from a callback after it", When::After,
       [](Node* n) { n->runAction(MoveBy::create(0.2f, Vec2(0, 5))); }},
      {"stopped", When::Between, [](Node* n) { n->stopActionByTag(kTag); }},
      {"stopped from a callback after it", When::After, [](Node* n) { n->stopActionByTag(kTag); }},
  };
  // Frame times: steady, or a slower stretch in the middle, which wakes every pause.
  const auto steady = [](int) { return FRAME; };
  const auto slower = [](int f) { return f >= 25 && f < 40 ? 2 * FRAME : FRAME; };
  const std::function<float(int)> clocks[] = {steady, slower};
  const float pauses[] = {0.05f, 0.35f, 1.f, 2.f / 3.f, 3.f};
  constexpr int kAt = 12;
  constexpr int kResumeAt = 30;

  for (const Case& c : cases) {
    for (size_t clock = 0; clock < 2; ++clock) {
      for (float pause : pauses) {
        SCOPED_TRACE(std::string(c.name) + ", clock " + std::to_string(clock) + ", pause " + std::to_string(pause));
        frame = 0;
        Twin waits{nullptr, {}};
        Twin steps{nullptr, {}};
        Node* before = attached();
        waits.node = attached();
        steps.node = attached();
        Node* after = attached();
        const auto actOnBoth = [&] {
          c.act(waits.node);
          c.act(steps.node);
        };
        const auto atFrame = [&](Node* n) {
          n->runAction(Sequence::create({DelayTime::create((kAt - 1) * FRAME), CallFunc::create(actOnBoth)}));
        };
        if (c.when == When::Before) atFrame(before);
        waits.node->runAction(sequence(DelayTime::create(pause), waits, 0.5f));
        steps.node->runAction(sequence(SteppedWait::create(pause), steps, 0.5f));
        if (c.when == When::After) atFrame(after);
        for (frame = 1; frame <= 400; ++frame) {
          if (c.when == When::Between && frame == kAt) actOnBoth();
          if (frame == kResumeAt) {
            waits.node->resume();
            steps.node->resume();
          }
          director()->stepFrame(clocks[clock](frame));
          ASSERT_EQ(waits.node->getPositionX(), steps.node->getPositionX()) << "frame " << frame;
          ASSERT_EQ(waits.node->getPositionY(), steps.node->getPositionY()) << "frame " << frame;
          ASSERT_EQ(waits.node->getNumberOfRunningActions(), steps.node->getNumberOfRunningActions()) << "frame " << frame;
        }
        EXPECT_EQ(waits.log, steps.log);
        for (Node* n : {before, waits.node, steps.node, after}) n->removeFromParent();
      }
    }
  }
}

TEST_F(WaitingActionsTest, ThePauseEndsInTheFrameItWouldHaveEnded) {
  // 21 frames of 1/60 s reach 0.35 s, and the call after it comes in the 22nd.
  const struct {
    float pause;
    int callFrame;
  } cases[] = {{0.35f, 22}, {1.f, 61}, {3.f, 181}, {0.1f, 7}, {2.f / 3.f, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    Node* n = attached();
    int called = 0;
    n->runAction(Sequence::create({DelayTime::create(c.pause), CallFunc::create([&called, this] { called = frame; })}));
    for (frame = 1; frame <= 200 && called == 0; ++frame) frames(1);
    EXPECT_EQ(called, c.callFrame);
    n->removeFromParent();
  }
}
