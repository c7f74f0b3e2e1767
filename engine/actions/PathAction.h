#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Base of the actions that carry a node along a path from where it is when they start. Moves add
// up: whatever else moved the node since the last step (a parallel move, game code) shifts the
// rest of the path with it. Without such a shift the last step lands exactly on the path's end.
class PathAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Works out the path from the start position; returns where it ends.
  virtual Vec2 plan(const Vec2& start) = 0;
  // The path's point at 0 <= t < 1, relative to the start.
  virtual Vec2 offsetAt(float t) const = 0;
  Vec2 pathDelta() const { return end_ - start_; }

 private:
  Vec2 start_;
  Vec2 end_;
  Vec2 previous_;  // where the last step put the node
  Vec2 drift_;     // moves made by others since the start
};

}  // namespace engine
