#include "engine/director/HeadlessLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace engine {

void runAfterFrameHook(const std::function<void()>& hook) {
  if (!hook) return;
  hook();
  AutoreleasePool::instance().drain();
}

int runHeadless(Application& app, const HeadlessLoopOptions& options) {
  Director* director = Director::getInstance();
  bool ended = false;
  director->setExitHandler([&] { ended = true; });

  app.initGLContextAttrs();
  if (!app.applicationDidFinishLaunching()) return 1;

  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
  // Limits count frames, not game time, so a stopped loop (the app in the background) still ends.
  int64_t limit = options.frames;
  if (options.seconds >= 0) {
    const auto bySeconds = static_cast<int64_t>(options.seconds / options.dt + 0.5);
    limit = limit >= 0 ? std::min(limit, bySeconds) : bySeconds;
  }
  int64_t frame = 0;
  while (!ended) {
    if (limit >= 0 && frame >= limit) break;
    if (options.stopRequested && options.stopRequested->load()) break;
    director->stepFrame(options.dt);
    ++frame;
    runAfterFrameHook(options.afterFrame);
    if (options.realtime) {
      next += frameTime;
      std::this_thread::sleep_until(next);
    }
  }
  if (!ended) director->end();
  return 0;
}

}  // namespace engine
