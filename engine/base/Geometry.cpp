/*
 * Implements the transform operations too long for the header.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::inverse() const {
  const float det = a * d - b * c;
  // A transform that flattens the plane has no inverse, so callers get identity.
  if (det == 0.f) return identity();
  const float inv = 1.f / det;
  // Scale 2 with tx 10 inverts to scale 0.5 with tx -5.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  // Rotation can make any corner the extreme one, so all four are mapped.
  const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
