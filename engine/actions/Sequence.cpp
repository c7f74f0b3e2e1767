#include "engine/actions/Sequence.h"

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  double end = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    actions_.pushBack(action);
    end += action->getDuration();
    ends_.push_back(end);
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
    actions_.at(current_)->stop();
  }
  ActionInterval::stop();
}

void Sequence::update(float t) {
  if (actions_.empty()) return;
  const double time = t >= 1.f ? ends_.back() : static_cast<double>(t) * getDuration();
  const unsigned run = startCount_;
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_.at(current_);
    if (!currentStarted_) {
      currentStarted_ = true;
      action->startWithTarget(target_);
    }
    const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
    const float local = progress(time - begin, action->getDuration());
    action->update(local);
    if (!runsSince(run) || local < 1.f) return;
    currentStarted_ = false;
    action->stop();
    ++current_;
  }
}

}  // namespace engine
