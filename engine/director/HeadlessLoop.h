#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

class Application;

// Runs an application with no window: the caller's fixed dt per frame, as fast as possible, or paced
// to the wall clock when asked (an interactive headless run).
struct HeadlessLoopOptions {
  int64_t frames = -1;      // stop after this many frames (-1: no limit)
  double seconds = -1.0;    // stop after this much game time (-1: no limit)
  float dt = 1.f / 60.f;
  bool realtime = false;
  const std::atomic<bool>* stopRequested = nullptr;  // set from a signal handler
  std::function<void()> afterFrame;                  // e.g. a status line
};

// Runs a loop's after-frame hook, then lets go of what it autoreleased as a frame does of its own:
// a loop that stops right after the hook would otherwise leave those objects in the pool for good.
void runAfterFrameHook(const std::function<void()>& hook);

// Launches the application, runs the frames and ends the director (settings flushed). Returns the
// process exit code: 1 when the launch fails.
int runHeadless(Application& app, const HeadlessLoopOptions& options);

}  // namespace engine
