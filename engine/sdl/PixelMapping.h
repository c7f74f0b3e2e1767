#pragma once
#include <SDL2/SDL_rect.h>

#include "engine/base/Geometry.h"

namespace engine {

// Design points (origin bottom left, y up) to output pixels (origin top left, y down) through the
// show-all letterbox: viewport is the design area's place in the output, in pixels.
struct PixelMapping {
  Rect viewport;
  float scale = 1.f;
  float designHeight = 0.f;

  SDL_FPoint toPixels(const Vec2& p) const {
    return {viewport.getMinX() + p.x * scale, viewport.getMinY() + (designHeight - p.y) * scale};
  }
  // The viewport as whole pixels, the clip rectangle of a frame.
  SDL_Rect viewportPixels() const;
};

}  // namespace engine
