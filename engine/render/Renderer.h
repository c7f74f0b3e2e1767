#pragma once
// What a drawing backend offers the scene graph. The headless backend draws nothing;
// the SDL backend implements this on SDL_Renderer.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Label;
class Node;
class Texture2D;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // A textured quad: texRect in texture pixels (top-left origin, y down); corners in window design
  // points in the order bottom-left, bottom-right, top-left, top-right, each showing the same corner
  // of the image. A rotated texRect keeps the image's own size while the image lies in the texture
  // turned 90 degrees clockwise (texRect.size.height wide, texRect.size.width high).
  virtual void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                                const Color4B& color, const BlendFunc& blend) = 0;
  // A plain coloured quad with the same corner order.
  virtual void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) = 0;
  // A label's lines (Label::getLines, boxes in the label's space) through nodeToWorld: the shadow,
  // then the text, tinted by the text colour times the node's displayed colour and opacity. A
  // backend renders the lines once and keeps them in Label::getTextHandle, which the label clears
  // when its lines or its shadow's blur change. Backends that show no text leave this as it is.
  virtual void drawLabel(const Label& /*label*/, const AffineTransform& /*nodeToWorld*/) {}
};

}  // namespace engine
