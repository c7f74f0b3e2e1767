#pragma once
// What a drawing backend offers the scene graph. The headless backend draws nothing;
// the SDL backend implements this on SDL_Renderer.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Texture2D;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // A textured quad: texRect in texture pixels (top-left origin, y down); corners in window design
  // points in the order bottom-left, bottom-right, top-left, top-right.
  virtual void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                                const Color4B& color, const BlendFunc& blend) = 0;
  // A plain coloured quad with the same corner order.
  virtual void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) = 0;
};

}  // namespace engine
