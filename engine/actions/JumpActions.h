#pragma once
#include "engine/actions/PathAction.h"
#include "engine/base/Create.h"

namespace engine {

// Moves the node by an offset in a number of parabolic hops of the given height.
class JumpBy : public PathAction {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps) {
    return engine::create<JumpBy>(duration, delta, height, jumps);
  }
  bool init(float duration, const Vec2& delta, float height, int jumps);

 protected:
  Vec2 plan(const Vec2& start) override { return start + delta_; }
  Vec2 offsetAt(float t) const override;

 private:
  Vec2 delta_;
  float height_ = 0.f;
  int jumps_ = 1;
};

// Hops the node to a position.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps) {
    return engine::create<JumpTo>(duration, position, height, jumps);
  }
  bool init(float duration, const Vec2& position, float height, int jumps);

 protected:
  Vec2 plan(const Vec2&) override { return position_; }

 private:
  Vec2 position_;
};

}  // namespace engine
