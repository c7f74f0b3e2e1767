/*
 * Launches the application and steps it without a window until a limit, a stop request or the game
 * itself ends the run.
 */
#include "engine/director/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace engine {

int runHeadless(Application& app, const HeadlessLoopOptions& options) {
  Director* director = Director::getInstance();
  bool ended = false;
  // Replaces the process exit with a flag, so the loop can return normally.
  director->setExitHandler([&] { ended = true; });

  app.initGLContextAttrs();
  if (!app.applicationDidFinishLaunching()) return 1;

  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
  FrameRun run(options);
  while (!ended && !run.finished()) {
    run.step();
    if (options.realtime) {
      // Advances from the previous deadline, not from now, so small delays don't add up.
      next += frameTime;
      std::this_thread::sleep_until(next);
    }
  }
  if (!ended) director->end();
  return 0;
}

}  // namespace engine
