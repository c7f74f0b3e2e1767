#pragma once
#include "engine/actions/ActionInstant.h"
#include "engine/base/Create.h"

namespace engine {

// Removes its node from the parent with cleanup, which also stops the action running it.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create() { return engine::create<RemoveSelf>(); }
  bool init() { return true; }
  void update(float) override;
};

}  // namespace engine
