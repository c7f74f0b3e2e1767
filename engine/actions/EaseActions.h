#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action with its progress reshaped by a rate; the start and the end stay put.
class ActionEase : public ActionInterval {
 public:
  bool init(ActionInterval* action, float rate);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override { inner_->update(ease(t)); }

 protected:
  virtual float ease(float t) const = 0;
  float rate_ = 1.f;

 private:
  RefPtr<ActionInterval> inner_;
};

// Slow start: t^rate.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate) { return engine::create<EaseIn>(action, rate); }

 protected:
  float ease(float t) const override;
};

// Slow end: t^(1/rate).
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* action, float rate) { return engine::create<EaseOut>(action, rate); }

 protected:
  float ease(float t) const override;
};

// Slow start and end: ½(2t)^rate in the first half, 1 − ½(2−2t)^rate in the second.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate) { return engine::create<EaseInOut>(action, rate); }

 protected:
  float ease(float t) const override;
};

}  // namespace engine
