#pragma once
// What every way of running the game shares: the frames it lasts, the stop from a signal, and the
// simulated frame itself (the director's fixed step, then the loop's after-frame hook). Headless,
// screenshot and window loops all step through FrameRun, so that drawing, a window or a picture at
// the end never changes what is simulated.
#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

struct RunLoopOptions {
  int64_t frames = -1;    // stop after this many frames (-1: no limit)
  double seconds = -1.0;  // stop after this much game time (-1: no limit)
  float dt = 1.f / 60.f;  // game time of one frame
  const std::atomic<bool>* stopRequested = nullptr;  // set from a signal handler
  std::function<void()> afterFrame;                  // runs after every frame, in every loop
};

// Runs a loop's after-frame hook, then lets go of what it autoreleased as a frame does of its own:
// a loop that stops right after the hook would otherwise leave those objects in the pool for good.
void runAfterFrameHook(const std::function<void()>& hook);

// The frames of one run. Limits count frames, not game time, so a stopped director (the game in
// the background) still ends its run.
class FrameRun {
 public:
  explicit FrameRun(const RunLoopOptions& options);

  // The smaller of the two limits in frames; -1 for none.
  int64_t limit() const { return limit_; }
  int64_t framesRun() const { return frame_; }
  // Whether the next frame would be the last the limit allows.
  bool nextIsLast() const { return limit_ >= 0 && frame_ + 1 == limit_; }
  // The limit is reached or a stop was asked for.
  bool finished() const;
  // One simulated frame: the director's step of dt, then the after-frame hook.
  void step();

 private:
  const RunLoopOptions& options_;
  int64_t limit_ = -1;
  int64_t frame_ = 0;
};

}  // namespace engine
