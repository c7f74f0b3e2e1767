/*
 * All members start in order and share one clock, and running_ marks those still to be updated. A
 * member that reaches its end is stopped at once, while stop() ends just the ones still marked, so
 * a started member is not stopped twice.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0.f;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    actions_.pushBack(action);
    longest = std::max(longest, action->getDuration());
  }
  running_.assign(actions_.size(), 0);
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (size_t i = 0; i < actions_.size(); ++i) {
    running_[i] = 1;
    actions_.at(i)->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!running_[i]) continue;
    running_[i] = 0;
    actions_.at(i)->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double time = static_cast<double>(t) * getDuration();
  const unsigned run = startCount_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!running_[i]) continue;
    FiniteTimeAction* action = actions_.at(i);
    // With members of 1 s and 3 s, t = 0.5 gives 1.5 s: the first ends, the second is halfway. At
    // the end the remaining members get exactly 1, whatever the rounding.
    const float local = t >= 1.f ? 1.f : progress(time, action->getDuration());
    action->update(local);
    if (!runsSince(run)) return;
    if (local >= 1.f) {
      running_[i] = 0;
      action->stop();
    }
  }
}

}  // namespace engine
