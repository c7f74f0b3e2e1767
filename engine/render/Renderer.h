#pragma once
// What a drawing backend offers the scene graph. The headless backend draws nothing;
// the SDL backend implements this on SDL_Renderer.
//
// Every position is in window design points (origin bottom left, y up); a node passes the corners of
// its quads through its node-to-world transform, so rotation, scale, mirroring and parents are the
// node's business and the backend only maps design points to pixels (the show-all letterbox).
// Colours are the vertex colours: tint x opacity, already multiplied by the node.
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

  // Clipping, in three phases that nest (a clipped subtree may clip again):
  //   if (renderer.beginClipStencil(threshold, inverted)) { ... draw the stencil ... }
  //   renderer.beginClipContent();  ... draw the clipped content ...
  //   renderer.endClip();
  // What the stencil draws is never shown: it marks where content may show. A stencil pixel marks
  // when its alpha is above alphaThreshold; a threshold of 1 or more marks the whole of every quad
  // the stencil draws, whatever its alpha. Inverted keeps the content outside the marks instead.
  // beginClipStencil returns false when the backend wants no stencil drawn (it cannot clip; the
  // content then draws unclipped): these defaults. The SDL backend masks through render targets,
  // or clips to the rectangle around the stencil where it has none (inverted: unclipped).
  virtual bool beginClipStencil(float /*alphaThreshold*/, bool /*inverted*/) { return false; }
  virtual void beginClipContent() {}
  virtual void endClip() {}
};

}  // namespace engine
