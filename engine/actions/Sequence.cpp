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
  members_.reserve(count);
  double end = 0.0;
  for (size_t i = 0; i < count; ++i) {
    FiniteTimeAction* action = first[i];
    if (!action) continue;
    end += action->getDuration();
    members_.push_back({action, end});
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
    members_[current_].action->stop();
  }
  ActionInterval::stop();
}

void Sequence::update(float t) {
  if (members_.empty()) return;
  const double time = t >= 1.f ? members_.back().end : static_cast<double>(t) * getDuration();
  const unsigned run = startCount_;
  while (current_ < members_.size()) {
    FiniteTimeAction* action = members_[current_].action.get();
    if (!currentStarted_) {
      currentStarted_ = true;
      action->startWithTarget(target_);
    }
    const double begin = current_ == 0 ? 0.0 : members_[current_ - 1].end;
    const float local = progress(time - begin, action->getDuration());
    action->update(local);
    if (!runsSince(run) || local < 1.f) return;
    currentStarted_ = false;
    action->stop();
    ++current_;
  }
}

}  // namespace engine
