/*
 * Both classes drive one inner action by turning elapsed time into that action's own progress, and
 * stop and restart it when a run ends. Repeat works out the place in the current run from its
 * total progress and the count of finished runs, while RepeatForever keeps a clock for the current
 * run alone. Both test startCount_ after each inner update, because that update may stop or
 * restart them.
 */
#include "engine/actions/RepeatActions.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return engine::create<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  mayIdle_ = action->mayIdle();
  return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (done_ < times_) {
    // Marking all runs done before the inner stop keeps a nested stop() from stopping the inner
    // action twice.
    done_ = times_;
    inner_->stop();
  }
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double length = inner_->getDuration();
  const double time = t >= 1.f ? length * times_ : static_cast<double>(t) * getDuration();
  const unsigned run = startCount_;
  while (done_ < times_) {
    // With runs of 0.5 s, a time of 1.2 and one run done, the second run is 0.7 s in and ends, and
    // the third starts 0.2 s in.
    const float local = progress(time - length * done_, length);
    inner_->update(local);
    if (!runsSince(run) || local < 1.f) return;
    inner_->stop();
    if (++done_ < times_) inner_->startWithTarget(target_);
  }
}

double Repeat::idleUntil() const {
  const double until = done_ < times_ ? inner_->idleUntil() : 0;
  return until > 0 ? static_cast<double>(inner_->getDuration()) * done_ + until : 0;
}

double Repeat::idleSeconds() const { return target_ && hasStarted() && idleUntil() > 0 ? idleUntil() - elapsed() : 0; }

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return engine::create<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
  inner_ = action;
  mayIdle_ = action && action->mayIdle();
  return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  firstTick_ = true;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
  } else {
    elapsed_ += dt;
  }
  const double length = inner_->getDuration();
  const unsigned run = startCount_;
  for (;;) {
    const float local = ActionInterval::progress(elapsed_, length);
    inner_->update(local);
    if (!runsSince(run) || local < 1.f) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    elapsed_ = std::max(0.0, elapsed_ - length);
    // A run without duration would end again at once, so leaving here keeps the loop from spinning
    // forever.
    if (length <= ActionInterval::EPSILON) return;
  }
}

double RepeatForever::idleSeconds() const {
  if (!target_ || firstTick_) return 0;
  const double until = inner_->idleUntil();
  return until > 0 ? until - elapsed_ : 0;
}

void RepeatForever::skipIdleSteps(float dt, unsigned count) { ActionInterval::addSteps(elapsed_, dt, count); }

}  // namespace engine
