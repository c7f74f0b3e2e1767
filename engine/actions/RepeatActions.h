#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row, restarting it from the node's state each time; the
// rest of a frame's time after one run carries into the next.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  double idleUntil() const override;
  double idleSeconds() const override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 0;
  unsigned done_ = 0;
};

// Runs an action again and again until it is stopped. An action with no duration runs once a frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  double idleSeconds() const override;
  void skipIdleSteps(float dt, unsigned count) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  double elapsed_ = 0.0;  // within the current run
  bool firstTick_ = true;
};

}  // namespace engine
