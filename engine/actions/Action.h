#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager starts it on its target, steps it once per frame
// with the frame's dt and stops it when it is done.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual void startWithTarget(Node* target) { target_ = target; originalTarget_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const { return true; }
  virtual void step(float dt) = 0;
  // Progress 0..1 for interval actions; instant actions act on 1.
  virtual void update(float /*t*/) {}

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;
};

// An action with a duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

 protected:
  float duration_ = 0.f;
};

}  // namespace engine
