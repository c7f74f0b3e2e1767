/*
 * Members are stored with their end times, summed in double, so a member's begin is the end of the
 * one before it. Each update turns the progress into a time, starts the current member if needed,
 * and moves on through the members until one is unfinished or the sequence was stopped or
 * restarted from inside.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return engine::create<Sequence>(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return engine::create<Sequence>(actions.data(), actions.size());
}

bool Sequence::init(FiniteTimeAction* const* first, size_t count) {
  size_t present = 0;
  for (size_t i = 0; i < count; ++i) present += first[i] != nullptr;
  if (present > kInline) spilled_.resize(present);
  // members() picks the storage by count_, so the vector must be sized and count_ set before the
  // first call.
  count_ = present;
  Member* member = members();
  double end = 0.0;
  for (size_t i = 0; i < count; ++i) {
    FiniteTimeAction* action = first[i];
    if (!action) continue;
    end += action->getDuration();
    *member++ = {action, end};
    mayIdle_ = mayIdle_ || action->mayIdle();
  }
  return initWithDuration(static_cast<float>(end));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (currentStarted_) {
    currentStarted_ = false;
    members()[current_].action->stop();
  }
  ActionInterval::stop();
}

double Sequence::idleSeconds() const {
  if (!target_ || !hasStarted() || !currentStarted_ || current_ >= count_) return 0;
  const double until = members()[current_].action->idleUntil();
  if (until <= 0) return 0;
  const double begin = current_ == 0 ? 0.0 : members()[current_ - 1].end;
  return begin + until - elapsed();
}

void Sequence::update(float t) {
  if (count_ == 0) return;
  Member* members = this->members();
  const double time = t >= 1.f ? members[count_ - 1].end : static_cast<double>(t) * getDuration();
  const unsigned run = startCount_;
  while (current_ < count_) {
    FiniteTimeAction* action = members[current_].action.get();
    if (!currentStarted_) {
      currentStarted_ = true;
      action->startWithTarget(target_);
    }
    const double begin = current_ == 0 ? 0.0 : members[current_ - 1].end;
    // With members of 1 s and 2 s, a time of 1.5 ends the first and puts the second 0.5 s in.
    const float local = progress(time - begin, action->getDuration());
    action->update(local);
    if (!runsSince(run) || local < 1.f) return;
    // Clearing the flag before the stop keeps a nested stop() from stopping this member again.
    currentStarted_ = false;
    action->stop();
    ++current_;
  }
}

}  // namespace engine
