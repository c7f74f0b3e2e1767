#pragma once
#include "engine/actions/PathAction.h"
#include "engine/base/Create.h"

namespace engine {

// Moves the node by an offset in a straight line.
class MoveBy : public PathAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta) { return engine::create<MoveBy>(duration, delta); }
  bool init(float duration, const Vec2& delta);

 protected:
  Vec2 plan(const Vec2& start) override { return start + delta_; }
  Vec2 offsetAt(float t) const override { return pathDelta() * t; }

 private:
  Vec2 delta_;
};

// Moves the node to a position in a straight line.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position) { return engine::create<MoveTo>(duration, position); }
  bool init(float duration, const Vec2& position);

 protected:
  Vec2 plan(const Vec2&) override { return position_; }

 private:
  Vec2 position_;
};

}  // namespace engine
