#pragma once
#include <cstddef>

#include "engine/actions/ActionPool.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager starts it on its target, steps it once per frame
// with the frame's dt and stops it when it is done or removed.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Every action, of whatever kind, lives in the action pool.
  static void* operator new(std::size_t size) { return ActionPool::take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ActionPool::give(block, size); }

  virtual void startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++startCount_;
  }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const { return true; }
  virtual void step(float dt) = 0;
  // Progress 0..1 for interval actions; instant actions act on 1.
  virtual void update(float /*t*/) {}
  // How long from now its steps change nothing (it waits): the action manager skips those steps and
  // hands their time over with skipIdleSteps when the wait nears its end. 0 when a step may act.
  virtual double idleSeconds() const { return 0; }
  // Whether idleSeconds can be more than 0 (set by the kinds that can wait and by composites of
  // them), so that only such actions are asked.
  bool mayIdle() const { return mayIdle_; }
  // Counts `count` steps of `dt` that fell inside what idleSeconds promised, as step would have.
  virtual void skipIdleSteps(float /*dt*/, unsigned /*count*/) {}

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  // A member's step may run a callback that stops or restarts the composite running it: the
  // composite notes startCount_ before the step and goes on only if this still holds after it.
  bool runsSince(unsigned startCount) const { return target_ && startCount_ == startCount; }

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;
  unsigned startCount_ = 0;
  bool mayIdle_ = false;
};

// An action with a duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  // Inside a composite that drives it by update(t): the time from its start up to which updating
  // it changes nothing (a pause: its end; frames: when the next is due); 0 when it cannot tell.
  virtual double idleUntil() const { return 0; }

 protected:
  float duration_ = 0.f;
};

}  // namespace engine
