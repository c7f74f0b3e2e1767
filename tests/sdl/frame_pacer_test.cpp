// Fixed steps paced to a clock.
#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacerTest, StepsDueByTheClock) {
  const double step = 1.0 / 60.0;
  struct Tick {
    double now;
    int due;
  };
  // From a restart at 10 s: one step at once, none early, the catch-up after a late frame, a vsync a
  // hair early, and a stall whose backlog is dropped.
  const Tick ticks[] = {
      {10.0, 1},
      {10.0 + 0.5 * step, 0},
      {10.0 + 1.0 * step, 1},
      {10.0 + 3.2 * step, 2},
      {10.0 + 3.98 * step, 1},
      {10.0 + 60 * step, 4},
      {10.0 + 60.5 * step, 0},
      {10.0 + 61.0 * step, 1},
  };
  FramePacer pacer(step, 4);
  pacer.restart(10.0);
  for (const Tick& t : ticks) {
    SCOPED_TRACE(t.now);
    EXPECT_EQ(pacer.take(t.now), t.due);
  }
}

TEST(FramePacerTest, RestartForgetsTheTimeStopped) {
  FramePacer pacer(0.01, 4);
  pacer.restart(0.0);
  EXPECT_EQ(pacer.take(0.0), 1);
  pacer.restart(100.0);
  EXPECT_EQ(pacer.take(100.0), 1);
  EXPECT_DOUBLE_EQ(pacer.nextDue(), 100.01);
}

}  // namespace
}  // namespace engine
