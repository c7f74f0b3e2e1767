/*
 * Snaps the viewport to whole pixels by its edges, not its size: edges 10.4 and 20.6 become 10 and
 * 21, width 11.
 */
#include "engine/sdl/PixelMapping.h"

#include <cmath>

namespace engine {

SDL_Rect PixelMapping::viewportPixels() const {
  const int x0 = static_cast<int>(std::lround(viewport.getMinX()));
  const int y0 = static_cast<int>(std::lround(viewport.getMinY()));
  const int x1 = static_cast<int>(std::lround(viewport.getMaxX()));
  const int y1 = static_cast<int>(std::lround(viewport.getMaxY()));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
