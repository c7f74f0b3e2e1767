#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/sheets/Animation.h"

namespace engine {

class Sprite;

// Shows the frames of an animation on a sprite. The frames and the delay are taken when the action
// is created, so later changes to the animation do not affect it. The first step shows frame 0,
// each later step advances by the frame's dt, and the last frame stays shown when it ends.
class Animate : public FiniteTimeAction {
 public:
  // Null without an animation.
  static Animate* create(Animation* animation) { return animation ? engine::create<Animate>(animation) : nullptr; }
  bool init(Animation* animation);

  Animation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  // t in 0..1 over all loops; a target that is not a sprite is left alone.
  void update(float t) override;
  bool isDone() const override;
  // Until the next frame is due (the end, on the last).
  double idleUntil() const override;
  double idleSeconds() const override;
  void skipIdleSteps(float dt, unsigned count) override;

 private:
  RefPtr<Animation> animation_;
  RefPtr<AnimationFrames> frames_;  // shared with the animation while it does not change
  unsigned loops_ = 1;
  Sprite* sprite_ = nullptr;
  double elapsed_ = 0.0;
  bool started_ = false;  // the zero-time first step has run
  long shown_ = -1;       // index of the frame last set, over all loops
};

}  // namespace engine
