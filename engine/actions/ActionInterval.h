#pragma once
#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration. Its first step shows the start state with no time elapsed;
// each later step adds the frame's dt, and the step that reaches the duration lands exactly on the
// end (update(1)). Composites drive their members through update(t) alone.
class ActionInterval : public FiniteTimeAction {
 public:
  // The duration counts as reached within this much, as the scheduler's intervals do, so that
  // 21 frames of 1/60 s finish a 0.35 s action.
  static constexpr double EPSILON = 1e-6;

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void skipIdleSteps(float dt, unsigned count) override;

  // Progress 0..1 of a member that has run `time` seconds of its `duration` (1 once it is reached).
  static float progress(double time, double duration);
  // Adds `count` steps of `dt` to a time one by one, as stepping does, so that the sum is the very
  // double the steps would have made.
  static void addSteps(double& time, float dt, unsigned count) {
    for (unsigned i = 0; i < count; ++i) time += dt;
  }

 protected:
  bool initWithDuration(float duration);
  // The time its steps have added up, once the first step has run (which adds none).
  double elapsed() const { return elapsed_; }
  bool hasStarted() const { return !firstTick_; }
  // From one value to another; exactly the end at 1.
  static float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

 private:
  double elapsed_ = 0.0;
  bool firstTick_ = true;
};

}  // namespace engine
