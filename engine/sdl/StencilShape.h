#pragma once
#include <SDL2/SDL_rect.h>

#include <optional>

#include "engine/effects/ClippingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/PixelMapping.h"

namespace engine {

class TextureStore;

// Hears a clipping node's stencil drawn and tells whether the pixels it marks are exactly one
// upright rectangle: then the clip needs no mask. Quads that mark nothing (too faint for the
// threshold) are left out; a quad counts whole when every texel it shows passes the threshold.
class StencilShape : public Renderer, public ClippingRenderer {
 public:
  // wholePixels: only rectangles whose edges lie on pixel edges count, for a rasteriser that does
  // not take a pixel by its centre (SDL's software renderer) and so may round a fractional edge
  // another way.
  StencilShape(const PixelMapping& mapping, TextureStore& textures, float alphaThreshold, bool wholePixels)
      : mapping_(mapping), textures_(textures), threshold_(alphaThreshold), wholePixels_(wholePixels) {}

  void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                        const Color4B& color, const BlendFunc& blend) override;
  void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) override;
  // Text and nested clips mark shapes of their own, where only drawing them can tell.
  void drawLabel(const Label&, const AffineTransform&) override { shaped_ = bounded_ = false; }
  void beginClip(const ClippingNode&, const AffineTransform&) override { shaped_ = bounded_ = false; }
  void endClip(const ClippingNode&, const AffineTransform&) override {}

  // The marked pixels when they are one rectangle (of no size when nothing marks), else nothing.
  std::optional<SDL_Rect> rectangle() const;
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  // Pixel bounds around every quad drawn, when they are known.
  std::optional<Bounds> bounds() const;

 private:
  void addWhole(const Vec2 corners[4]);
  void grow(const Vec2 corners[4]);
  // Whether the image is drawn larger than its texels.
  bool magnified(const Rect& texRect, const Vec2 corners[4]) const;

  const PixelMapping& mapping_;
  TextureStore& textures_;
  float threshold_;
  bool wholePixels_;
  bool shaped_ = true;
  bool bounded_ = true;
  float minX_ = 1e30f, minY_ = 1e30f, maxX_ = -1e30f, maxY_ = -1e30f;
  int quads_ = 0;
  SDL_Rect marked_{0, 0, 0, 0};
};

}  // namespace engine
