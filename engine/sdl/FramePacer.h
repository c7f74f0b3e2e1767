#pragma once

namespace engine {

// Fixed simulation steps paced to a clock: how many steps of `step` seconds are due by a time.
// A backlog of more than maxSteps (a stall, a debugger) is dropped rather than run in a burst.
class FramePacer {
 public:
  explicit FramePacer(double step = 1.0 / 60.0, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}

  // Starts counting afresh at now: the first step is due at once.
  void restart(double now) { next_ = now; }
  // The steps due at now (0 when early); they count as taken.
  int take(double now);
  // When the next step is due.
  double nextDue() const { return next_; }
  double step() const { return step_; }

 private:
  double step_;
  int maxSteps_;
  double next_ = 0.0;
};

}  // namespace engine
