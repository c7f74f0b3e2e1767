// The game started again and again on a display, as a player starts it: with SDL left to choose its
// video driver, every start must show its window, never run on a driver nobody sees.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>

#include "ChildProcess.h"
#include "XvfbScreen.h"
#include "engine/testing/TempDir.h"

namespace {

using playthrough::ChildProcess;
using playthrough::XvfbScreen;
using SteadyClock = std::chrono::steady_clock;

constexpr int kLaunches = 20;
constexpr int kWidth = 320;
constexpr int kHeight = 568;
// Room for a machine busy with other tests; a start takes about a second.
constexpr auto kWindowDeadline = std::chrono::seconds(60);

TEST(WindowLaunch, EveryStartOnADisplayShowsItsWindow) {
  engine::testing::TempDir dir;
  XvfbScreen screen;
  std::string error;
  if (!screen.start(640, 1136, dir.file("xvfb.log"), error)) GTEST_SKIP() << "no X server: " << error;
  for (int launch = 1; launch <= kLaunches; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    ChildProcess game;
    ChildProcess::Launch how;
    how.args = {KESTOR_BINARY, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir",
                dir.file("data"), "--time-server", "http://127.0.0.1:1/", "--game-server", "http://127.0.0.1:1/"};
    // The test runner's own choice of the offscreen driver is taken back: SDL picks, as for a player.
    how.environment = {"DISPLAY=" + screen.displayName(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"};
    how.outputFile = dir.file("kestor.log");
    ASSERT_TRUE(game.start(how, error)) << error;
    const auto start = SteadyClock::now();
    while (!screen.findWindow(kWidth, kHeight)) {
      ASSERT_TRUE(game.running()) << "kestor ended without a window: " << engine::testing::readFile(dir.file("kestor.log"));
      ASSERT_LT(SteadyClock::now() - start, kWindowDeadline)
          << "no window appeared: " << engine::testing::readFile(dir.file("kestor.log"));
      poll(nullptr, 0, 50);
    }
    game.stop();
    EXPECT_EQ(game.exitCode(), 0) << engine::testing::readFile(dir.file("kestor.log"));
  }
}

}  // namespace
