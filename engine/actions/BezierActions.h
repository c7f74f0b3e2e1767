#pragma once
#include "engine/actions/PathAction.h"
#include "engine/base/Create.h"

namespace engine {

// A cubic curve: from the start through two control points to an end.
struct BezierPath {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Moves the node along a curve whose points are offsets from its start.
class BezierBy : public PathAction {
 public:
  static BezierBy* create(float duration, const BezierPath& path) { return engine::create<BezierBy>(duration, path); }
  bool init(float duration, const BezierPath& path);

 protected:
  Vec2 plan(const Vec2& start) override;
  Vec2 offsetAt(float t) const override;

  BezierPath path_;      // as given
  BezierPath relative_;  // offsets from the start
};

// Moves the node along a curve given in its parent's space.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierPath& path) { return engine::create<BezierTo>(duration, path); }

 protected:
  Vec2 plan(const Vec2& start) override;
};

}  // namespace engine
