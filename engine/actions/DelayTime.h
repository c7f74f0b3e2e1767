#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"

namespace engine {

// Does nothing for a while (a pause inside a sequence).
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return engine::create<DelayTime>(duration); }
  bool init(float duration) {
    mayIdle_ = true;
    return initWithDuration(duration);
  }
  void update(float) override {}
  double idleUntil() const override { return getDuration(); }
};

}  // namespace engine
