#include "engine/sdl/StencilShape.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/TextureStore.h"

namespace engine {

namespace {

bool same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

bool whole(float v) { return same(v, std::round(v)); }

// The pixels whose centres a rasteriser takes inside [from, to): left and top edges in, right and
// bottom out.
void centresWithin(float from, float to, int& first, int& count) {
  first = static_cast<int>(std::ceil(from - 0.5f));
  count = std::max(0, static_cast<int>(std::ceil(to - 0.5f)) - first);
}

}  // namespace

bool StencilShape::magnified(const Rect& texRect, const Vec2 corners[4]) const {
  const SDL_FPoint p0 = mapping_.toPixels(corners[0]), p1 = mapping_.toPixels(corners[1]), p2 = mapping_.toPixels(corners[2]);
  // Bottom edge and left edge, in pixels, against the image's own width and height.
  const float across = std::hypot(p1.x - p0.x, p1.y - p0.y), up = std::hypot(p2.x - p0.x, p2.y - p0.y);
  return across > texRect.size.width * 1.001f || up > texRect.size.height * 1.001f;
}

void StencilShape::grow(const Vec2 corners[4]) {
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint p = mapping_.toPixels(corners[i]);
    minX_ = std::min(minX_, p.x), minY_ = std::min(minY_, p.y), maxX_ = std::max(maxX_, p.x), maxY_ = std::max(maxY_, p.y);
  }
}

void StencilShape::drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc&) {
  grow(corners);
  if (threshold_ >= 1.f || static_cast<float>(color.a) / 255.f > threshold_) addWhole(corners);
}

void StencilShape::drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                                    const Color4B& color, const BlendFunc&) {
  if (!texture) return;
  grow(corners);
  if (threshold_ >= 1.f) {
    addWhole(corners);
    return;
  }
  // As the mask counts a fragment: texel alpha times vertex alpha above the threshold.
  const float alpha = static_cast<float>(color.a) / 255.f;
  if (alpha <= threshold_) return;
  // The mask samples its texture smoothly: magnified, the texels just outside the region (an atlas's
  // transparent border) soften its edges over several pixels, which a rectangle would not show;
  // those must pass too. Drawn at most 1:1 the softening stays within the edge pixels.
  const std::optional<uint8_t> least = textures_.leastAlpha(*texture, texRect, rotated, magnified(texRect, corners) ? 1 : 0);
  if (!least) return;  // not loaded: drawn as nothing
  if (static_cast<float>(*least) > threshold_ / alpha * 255.f) {
    addWhole(corners);
  } else {
    shaped_ = false;
  }
}

void StencilShape::addWhole(const Vec2 corners[4]) {
  SDL_FPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = mapping_.toPixels(corners[i]);
  // Bottom-left, bottom-right, top-left, top-right: upright when the sides run along the axes,
  // either way round (a quad turned a quarter).
  const bool upright = (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[2].x) && same(p[1].x, p[3].x)) ||
                       (same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[0].y, p[2].y) && same(p[1].y, p[3].y));
  if (!upright) {
    shaped_ = false;
    return;
  }
  const float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  const float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  SDL_Rect r;
  if (wholePixels_ && !(whole(x0) && whole(x1) && whole(y0) && whole(y1))) {
    shaped_ = false;
    return;
  }
  centresWithin(x0, x1, r.x, r.w);
  centresWithin(y0, y1, r.y, r.h);
  if (r.w == 0 || r.h == 0) return;
  // A second rectangle is one shape only when it is the same one.
  if (quads_++ > 0 && !SDL_RectEquals(&r, &marked_)) shaped_ = false;
  marked_ = r;
}

std::optional<StencilShape::Bounds> StencilShape::bounds() const {
  if (!bounded_) return std::nullopt;
  return Bounds{minX_, minY_, maxX_, maxY_};
}

std::optional<SDL_Rect> StencilShape::rectangle() const {
  if (!shaped_) return std::nullopt;
  return marked_;
}

}  // namespace engine
