/*
 * Counts and steps the frames of a run, draining the pool again after a hook.
 */
#include "engine/director/RunLoop.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace engine {

void runAfterFrameHook(const std::function<void()>& hook) {
  if (!hook) return;
  hook();
  AutoreleasePool::instance().drain();
}

// Keeps a reference to the options, so they must outlive the run.
FrameRun::FrameRun(const RunLoopOptions& options) : options_(options), limit_(options.frames) {
  if (options.seconds >= 0) {
    // Rounds to the nearest frame: 0.5 s at 1/60 s gives 30, even if the division lands just
    // below.
    const auto bySeconds = static_cast<int64_t>(options.seconds / options.dt + 0.5);
    limit_ = limit_ >= 0 ? std::min(limit_, bySeconds) : bySeconds;
  }
}

bool FrameRun::finished() const {
  if (limit_ >= 0 && frame_ >= limit_) return true;
  return options_.stopRequested && options_.stopRequested->load();
}

void FrameRun::step() {
  Director::getInstance()->stepFrame(options_.dt);
  ++frame_;
  runAfterFrameHook(options_.afterFrame);
}

}  // namespace engine
