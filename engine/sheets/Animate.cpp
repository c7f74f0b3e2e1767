/*
 * Plays an animation by turning elapsed time into one index over all loops and setting the
 * sprite's frame when that index changes. step feeds update, which records the index in shown_;
 * idleUntil works out from it when the next change is due, so the steps between can be skipped
 * with skipIdleSteps.
 */
#include "engine/sheets/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/sheets/Sprite.h"

namespace engine {

namespace {
// An end counts as reached within this, as the scheduler does, so that float frame times that sum
// to the duration do not need one more frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool Animate::init(Animation* animation) {
  animation_ = animation;
  frames_ = animation->sharedFrames();
  loops_ = animation->getLoops();
  duration_ = animation->getDuration();
  mayIdle_ = true;
  return true;
}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  elapsed_ = 0.0;
  started_ = false;
  // No index equals -1, so the first update sets a frame even on a rerun.
  shown_ = -1;
}

void Animate::stop() {
  sprite_ = nullptr;
  FiniteTimeAction::stop();
}

void Animate::step(float dt) {
  if (started_) {
    elapsed_ += dt;
  } else {
    started_ = true;
  }
  // A zero duration is done at once, so the division is never reached with it.
  update(isDone() ? 1.f : static_cast<float>(elapsed_ / duration_));
}

bool Animate::isDone() const { return started_ && elapsed_ + kTimeEpsilon >= duration_; }

double Animate::idleUntil() const {
  const size_t count = frames_->frames.size();
  if (!sprite_ || shown_ < 0 || count == 0) return 0;
  const long units = static_cast<long>(count * loops_);
  if (shown_ + 1 >= units) return duration_;
  // With 8 units over 2 s and index 5 shown, the next frame is due at 2 * 6 / 8 = 1.5 s.
  return static_cast<double>(duration_) * static_cast<double>(shown_ + 1) / static_cast<double>(units);
}

double Animate::idleSeconds() const { return started_ && idleUntil() > 0 ? idleUntil() - elapsed_ : 0; }

void Animate::skipIdleSteps(float dt, unsigned count) { ActionInterval::addSteps(elapsed_, dt, count); }

void Animate::update(float t) {
  const RefVector<SpriteFrame>& frames = frames_->frames;
  if (!sprite_ || frames.empty()) return;
  const long units = static_cast<long>(frames.size() * loops_);
  // For 4 frames and 2 loops, t = 0.7 gives floor(5.6) = 5, shown as frame 5 % 4 = 1. At t = 1 the
  // floor is 8, and the clamp keeps the last frame.
  const long index = std::clamp(static_cast<long>(std::floor(static_cast<double>(t) * units + kTimeEpsilon)), 0L, units - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite_->setSpriteFrame(frames.at(static_cast<size_t>(index) % frames.size()));
}

}  // namespace engine
