#pragma once
#include "engine/actions/Action.h"

namespace engine {

// An action with no duration: it acts once, in update(1), on the step that reaches it.
class ActionInstant : public FiniteTimeAction {
 public:
  void step(float) override { update(1.f); }
  bool isDone() const override { return true; }
};

}  // namespace engine
