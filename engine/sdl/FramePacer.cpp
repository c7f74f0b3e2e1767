#include "engine/sdl/FramePacer.h"

#include <cmath>

namespace engine {

int FramePacer::take(double now) {
  // A step counts as due a little early, so that vsync a hair faster than 60 Hz does not skip frames.
  const double slack = step_ * 0.05;
  if (now + slack < next_) return 0;
  int due = 1 + static_cast<int>(std::floor((now + slack - next_) / step_));
  if (due > maxSteps_) {
    next_ = now + step_;
    return maxSteps_;
  }
  next_ += due * step_;
  return due;
}

}  // namespace engine
