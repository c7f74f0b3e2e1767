#include "engine/actions/BezierActions.h"

namespace engine {

bool BezierBy::init(float duration, const BezierPath& path) {
  path_ = path;
  return initWithDuration(duration);
}

Vec2 BezierBy::plan(const Vec2& start) {
  relative_ = path_;
  return start + path_.end;
}

Vec2 BezierBy::offsetAt(float t) const {
  const float u = 1.f - t;
  // The start is the origin of the offsets, so its term drops out.
  return relative_.control1 * (3.f * u * u * t) + relative_.control2 * (3.f * u * t * t) +
         pathDelta() * (t * t * t);
}

Vec2 BezierTo::plan(const Vec2& start) {
  relative_ = {path_.control1 - start, path_.control2 - start, path_.end - start};
  return path_.end;
}

}  // namespace engine
