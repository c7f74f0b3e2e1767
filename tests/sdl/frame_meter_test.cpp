// Frames drawn a second and CPU a frame over the last minute, on stepped clocks.
#include "engine/sdl/FrameMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Draws frames at a steady rate from `from` to `to` (wall seconds), each costing `cpuMs` of CPU.
struct Stretch {
  double from, to, rate, cpuMs;
};

TEST(FrameMeterTest, CountsTheLastMinuteOnly) {
  struct Case {
    const char* name;
    std::vector<Stretch> runs;
    double readAt;
    double fps, cpuMs;
  };
  const Case cases[] = {
      {"shorter than a minute: since the start", {{0.0, 10.0, 60.0, 8.0}}, 10.0, 60.0, 8.0},
      {"a slow start falls out of the window", {{0.0, 60.0, 20.0, 30.0}, {60.0, 120.0, 60.0, 10.0}}, 120.0, 60.0, 10.0},
      {"half the window each way",
       {{0.0, 90.0, 20.0, 30.0}, {90.0, 120.0, 60.0, 10.0}},
       120.0,
       (30.0 * 20.0 + 30.0 * 60.0) / 60.0,
       (30.0 * 20.0 * 30.0 + 30.0 * 60.0 * 10.0) / (30.0 * 20.0 + 30.0 * 60.0)},
      {"a pause counts as a minute with no frames", {{0.0, 10.0, 60.0, 5.0}, {100.0, 110.0, 60.0, 5.0}}, 110.0, 10.0, 5.0},
      {"stopped drawing a minute ago", {{0.0, 30.0, 60.0, 5.0}}, 95.0, 0.0, 0.0},
      {"nothing drawn", {}, 30.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameMeter meter;
    meter.start(0.0, 100.0);
    double cpu = 100.0;
    for (const Stretch& run : c.runs) {
      const int frames = static_cast<int>((run.to - run.from) * run.rate + 0.5);
      for (int i = 1; i <= frames; ++i) {
        cpu += run.cpuMs / 1000.0;
        meter.frameDrawn(run.from + i / run.rate, cpu);
      }
    }
    const FrameMeter::Reading r = meter.reading(c.readAt);
    EXPECT_NEAR(r.framesPerSecond, c.fps, 0.05);
    EXPECT_NEAR(r.cpuMsPerFrame, c.cpuMs, 0.01);
  }
}

}  // namespace
}  // namespace engine
