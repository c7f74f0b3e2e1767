#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/effects/ClippingNode.h"
#include "engine/sdl/StencilShape.h"
#include "engine/sheets/Texture2D.h"
#include "engine/text/Label.h"

namespace engine {

namespace {

// Texture coordinates of a whole texture, in the corner order of the quads.
constexpr SDL_FPoint kWholeTexture[4] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};

// Pixel positions equal up to float rounding.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
constexpr Color4B kMark{255, 255, 255, 255};

// Where each corner of the image lies in the texture, normalised. A rotated image lies turned 90
// degrees clockwise: its top-left corner at the region's top-right.
void textureCorners(const Rect& r, bool rotated, float texW, float texH, SDL_FPoint out[4]) {
  const float x0 = r.getMinX() / texW;
  const float y0 = r.getMinY() / texH;
  if (!rotated) {
    const float x1 = r.getMaxX() / texW, y1 = r.getMaxY() / texH;
    out[0] = {x0, y1};
    out[1] = {x1, y1};
    out[2] = {x0, y0};
    out[3] = {x1, y0};
    return;
  }
  const float x1 = (r.getMinX() + r.size.height) / texW;
  const float y1 = (r.getMinY() + r.size.width) / texH;
  out[0] = {x0, y0};
  out[1] = {x0, y1};
  out[2] = {x1, y0};
  out[3] = {x1, y1};
}

// SDL's software renderer draws two triangles whose corners form an exactly upright rectangle in
// one colour as a rectangle copy or fill. A copy cannot turn the image a quarter (a rotated frame,
// a node turned exactly 90 degrees), and a fill is always blended normally. Such quads get one
// corner moved by 1/1024 of a pixel, which no renderer shows, so that they are drawn as the
// triangles they are.
void keepOffRectanglePath(SDL_Vertex v[4], bool textured, SDL_BlendMode mode) {
  const SDL_FPoint& p0 = v[0].position;
  const SDL_FPoint& p1 = v[1].position;
  const bool horizontal = p0.y == p1.y, vertical = p0.x == p1.x;
  const bool uChanges = v[0].tex_coord.x != v[1].tex_coord.x;
  const bool turned = (horizontal && !uChanges) || (vertical && uChanges);
  if (textured ? turned : mode != SDL_BLENDMODE_BLEND) v[0].position.x += 1.f / 1024.f;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Color4B modulate(const Color4B& a, const Color3B& tint, uint8_t opacity) {
  return Color4B(static_cast<uint8_t>(a.r * tint.r / 255), static_cast<uint8_t>(a.g * tint.g / 255),
                 static_cast<uint8_t>(a.b * tint.b / 255), static_cast<uint8_t>(a.a * opacity / 255));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Options options)
    : sdl_(renderer),
      renderTargets_(options.renderTargets && SDL_RenderTargetSupported(renderer)),
      rectangleClips_(options.rectangleClips),
      unblendOpaque_(options.unblendOpaque),
      nearestAtTexelSize_(options.nearestAtTexelSize),
      plainInsideUniform_(options.plainInsideUniform),
      software_(isSoftware(renderer)),
      blends_(renderer, options.customBlends),
      textures_(renderer, objects_),
      labels_(renderer, objects_, options.trimLabels && !software_),
      clips_(renderer, renderTargets_, blends_.customSupported()),
      batch_(renderer, clips_) {}

void SdlRenderer::beginFrame(const View* view) {
  SDL_SetRenderTarget(sdl_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const Size out(static_cast<float>(w), static_cast<float>(h));
  const Size design = view ? view->getDesignResolutionSize() : out;
  mapping_.scale = design.width > 0 && design.height > 0 ? std::min(out.width / design.width, out.height / design.height)
                                                          : 1.f;
  const Size shown(design.width * mapping_.scale, design.height * mapping_.scale);
  mapping_.viewport = Rect((out.width - shown.width) * 0.5f, (out.height - shown.height) * 0.5f, shown.width,
                           shown.height);
  mapping_.designHeight = design.height;
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  clips_.beginFrame(mapping_.viewportPixels(), w, h);
  textures_.beginFrame();
}

void SdlRenderer::endFrame() { batch_.flush(); }

void SdlRenderer::drawFrame(Director& director) {
  beginFrame(director.getView());
  director.visitScene(*this);
  endFrame();
}

void SdlRenderer::addQuad(SDL_Texture* texture, const SdlBlend& blend, const Vec2 corners[4], const SDL_FPoint uv[4],
                          const Color4B& color, bool onTexels) {
  // Nothing to see, and nothing changes under the two preset modes that use the source's alpha.
  if (color.a == 0 && (blend.mode == SDL_BLENDMODE_BLEND || blend.mode == SDL_BLENDMODE_ADD)) return;
  const SDL_Color c = blend.blackenSource ? SDL_Color{0, 0, 0, color.a} : SDL_Color{color.r, color.g, color.b, color.a};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {mapping_.toPixels(corners[i]), c, uv[i]};
  if (onTexels) {
    // Less than half a pixel each way: every pixel centre then falls on a texel centre.
    const float dx = std::round(v[2].position.x) - v[2].position.x;
    const float dy = std::round(v[2].position.y) - v[2].position.y;
    for (SDL_Vertex& corner : v) corner.position.x += dx, corner.position.y += dy;
  }
  // Most of a busy screen's quads lie outside what is shown (scrolled-away rows, parked panels):
  // they would only break the batch.
  if (!clips_.mayShow(std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x}),
                      std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y}),
                      std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x}),
                      std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y})))
    return;
  keepOffRectanglePath(v, texture != nullptr, blend.mode);
  batch_.addQuad(texture, blend.mode, v, onTexels);
}

void SdlRenderer::addStencilQuad(SDL_Texture* texture, Texture2D* source, const Vec2 corners[4],
                                 const SDL_FPoint uv[4], const Color4B& color) {
  SDL_FPoint points[4];
  for (int i = 0; i < 4; ++i) points[i] = mapping_.toPixels(corners[i]);
  clips_.measure(points, 4);
  // A quad that cannot show marks nothing that shows.
  if (!clips_.masks() || !clips_.mayShow(std::min({points[0].x, points[1].x, points[2].x, points[3].x}),
                                         std::min({points[0].y, points[1].y, points[2].y, points[3].y}),
                                         std::max({points[0].x, points[1].x, points[2].x, points[3].x}),
                                         std::max({points[0].y, points[1].y, points[2].y, points[3].y})))
    return;
  const SdlBlend mark{SDL_BLENDMODE_BLEND, false};
  const float threshold = clips_.threshold();
  const auto onMask = [this] {
    if (clips_.marking()) return;
    batch_.flush();
    clips_.startMarking();
  };
  if (threshold >= 1.f) {
    onMask();
    addQuad(nullptr, mark, corners, uv, kMark);
    return;
  }
  // A fragment marks when texel alpha x vertex alpha is above the threshold.
  const float alpha = static_cast<float>(color.a) / 255.f;
  if (alpha <= threshold) return;
  if (!texture) {
    onMask();
    addQuad(nullptr, mark, corners, uv, kMark);
    return;
  }
  if (source) texture = textures_.stencil(*source, threshold / alpha);
  if (!texture) return;
  onMask();
  addQuad(texture, mark, corners, uv, kMark);
}

void SdlRenderer::drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                                   const Color4B& color, const BlendFunc& blend) {
  if (!texture) return;
  // Uploaded only once a quad of it can show: the parked panels and scrolled-away rows of a screen
  // hold no texture memory.
  if (!clips_.inStencil() && !mayShow(corners)) return;
  const TextureStore::Uploaded up = textures_.get(*texture);
  if (!up.texture || up.width <= 0 || up.height <= 0) return;
  SDL_FPoint uv[4];
  textureCorners(texRect, rotated, static_cast<float>(up.width), static_cast<float>(up.height), uv);
  if (clips_.inStencil()) {
    addStencilQuad(up.texture, texture, corners, uv, color);
    return;
  }
  // Smooth sampling at a texel a pixel only blurs an image by the fraction of a pixel it stands off
  // the grid, and costs a software rasteriser several times what nearest sampling does. SDL's own
  // rasteriser (the golden pictures) keeps its way.
  const bool onTexels = nearestAtTexelSize_ && !software_ && !rotated &&
                        atTexelSize(corners, texRect.size.width, texRect.size.height) &&
                        texRect.getMinX() == std::round(texRect.getMinX()) &&
                        texRect.getMinY() == std::round(texRect.getMinY());
  const SdlBlend resolved = blends_.resolve(blend);
  if (plainInsideUniform_ && !onTexels && !rotated && !software_ && drawUniformInside(*texture, up.texture, texRect, corners, uv, color, resolved))
    return;
  addQuad(up.texture, unblendedWhenOpaque(resolved, color, texture, texRect, rotated, corners, onTexels), corners, uv,
          color, onTexels);
}

bool SdlRenderer::drawUniformInside(Texture2D& texture, SDL_Texture* uploaded, const Rect& texRect,
                                    const Vec2 corners[4], const SDL_FPoint uv[4], const Color4B& color,
                                    const SdlBlend& blend) {
  // Worth its three extra batches only when the inside covers at least a rasteriser tile or so.
  constexpr float kLeastInside = 64.f * 64.f;
  const SDL_FPoint bl = mapping_.toPixels(corners[0]), br = mapping_.toPixels(corners[1]);
  const SDL_FPoint tl = mapping_.toPixels(corners[2]);
  if (!near(bl.y, br.y) || !near(bl.x, tl.x) || texRect.size.width < 2.f || texRect.size.height < 2.f) return false;
  const float w = std::fabs(br.x - bl.x), h = std::fabs(bl.y - tl.y);
  const float es = 0.5f / texRect.size.width, et = 0.5f / texRect.size.height;  // half a texel, of the quad
  if (w * (1.f - 2.f * es) * h * (1.f - 2.f * et) < kLeastInside) return false;
  const std::optional<Color4B> one = textures_.uniformColour(texture, texRect, false);
  if (!one) return false;
  // Points of the quad by their share along its bottom edge (s) and its left edge (t).
  const auto at = [&](float s, float t) { return corners[0] + (corners[1] - corners[0]) * s + (corners[2] - corners[0]) * t; };
  const auto uvAt = [&](float s, float t) {
    return SDL_FPoint{uv[0].x + (uv[1].x - uv[0].x) * s + (uv[2].x - uv[0].x) * t,
                      uv[0].y + (uv[1].y - uv[0].y) * s + (uv[2].y - uv[0].y) * t};
  };
  const auto part = [&](float s0, float t0, float s1, float t1, bool plain) {
    const Vec2 c[4] = {at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
    if (plain) {
      const auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
      const Color4B tinted(times(one->r, color.r), times(one->g, color.g), times(one->b, color.b), times(one->a, color.a));
      addQuad(nullptr, unblendedWhenOpaque(blend, tinted, nullptr, Rect(), false, c, false), c, kWholeTexture, tinted);
      return;
    }
    const SDL_FPoint u[4] = {uvAt(s0, t0), uvAt(s1, t0), uvAt(s0, t1), uvAt(s1, t1)};
    addQuad(uploaded, blend, c, u, color);
  };
  part(0.f, 0.f, 1.f, et, false);
  part(0.f, 1.f - et, 1.f, 1.f, false);
  part(0.f, et, es, 1.f - et, false);
  part(1.f - es, et, 1.f, 1.f - et, false);
  part(es, et, 1.f - es, 1.f - et, true);
  return true;
}

// Normal blending of a source that is opaque wherever it is sampled is a plain copy: the rasteriser
// then need not read what is below, and drops what an opaque quad covers whole in its tiles. Filtering
// reaches one texel past the region's edge, unless each pixel shows one texel (see showsTexelPerPixel).
SdlBlend SdlRenderer::unblendedWhenOpaque(SdlBlend blend, const Color4B& color, Texture2D* texture, const Rect& texRect,
                                          bool rotated, const Vec2 corners[4], bool onTexels) {
  if (!unblendOpaque_ || software_ || blend.mode != SDL_BLENDMODE_BLEND || blend.blackenSource || color.a != 255) return blend;
  if (texture) {
    const int ring = onTexels || (!rotated && showsTexelPerPixel(corners, texRect)) ? 0 : 1;
    const std::optional<uint8_t> least = textures_.leastAlpha(*texture, texRect, rotated, ring);
    if (!least || *least != 255) return blend;
  }
  blend.mode = SDL_BLENDMODE_NONE;
  return blend;
}

// Upright, at the region's own size and on whole pixels: every pixel centre falls on a texel centre,
// where filtering weighs no neighbour.
bool SdlRenderer::showsTexelPerPixel(const Vec2 corners[4], const Rect& texRect) const {
  const SDL_FPoint bl = mapping_.toPixels(corners[0]);
  const SDL_FPoint tl = mapping_.toPixels(corners[2]);
  return atTexelSize(corners, texRect.size.width, texRect.size.height) && near(bl.x, std::round(bl.x)) &&
         near(tl.y, std::round(tl.y)) && near(texRect.getMinX(), std::round(texRect.getMinX())) &&
         near(texRect.getMinY(), std::round(texRect.getMinY()));
}

bool SdlRenderer::atTexelSize(const Vec2 corners[4], float w, float h) const {
  const SDL_FPoint bl = mapping_.toPixels(corners[0]), br = mapping_.toPixels(corners[1]);
  const SDL_FPoint tl = mapping_.toPixels(corners[2]);
  return near(bl.y, br.y) && near(bl.x, tl.x) && near(std::fabs(br.x - bl.x), w) && near(std::fabs(bl.y - tl.y), h);
}

void SdlRenderer::drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
  if (clips_.inStencil()) {
    addStencilQuad(nullptr, nullptr, corners, kWholeTexture, color);
    return;
  }
  addQuad(nullptr, unblendedWhenOpaque(blends_.resolve(blend), color, nullptr, Rect(), false, corners, false), corners,
          kWholeTexture, color);
}

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& nodeToWorld) {
  Vec2 corners[4];
  // A label that cannot show is not rendered either.
  if (!clips_.inStencil() && !mayShow(label, nodeToWorld)) return;
  const LabelTextures::Rendered* r = labels_.get(label);
  if (!r) return;
  const uint8_t opacity = label.getDisplayedOpacity();
  if (clips_.inStencil()) {
    // Glyph coverage marks as it stands (text has no threshold of its own to speak of).
    label.quadCorners(nodeToWorld, r->area, corners);
    addStencilQuad(r->text, nullptr, corners, kWholeTexture, Color4B(kMark.r, kMark.g, kMark.b, opacity));
    return;
  }
  const SdlBlend normal = blends_.resolve(BlendFunc::NORMAL);
  // Text drawn at its texture's size is put on whole pixels and sampled nearest, as a picture is.
  const auto onTexels = [&](SDL_Texture* t) {
    int w = 0, h = 0;
    return nearestAtTexelSize_ && !software_ && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 &&
           atTexelSize(corners, static_cast<float>(w), static_cast<float>(h));
  };
  const Label::Shadow& shadow = label.getShadow();
  if (shadow.enabled) {
    Rect moved = r->shadowArea;
    moved.origin += Vec2(shadow.offset.width, shadow.offset.height);
    label.quadCorners(nodeToWorld, moved, corners);
    addQuad(r->shadow, normal, corners, kWholeTexture, modulate(shadow.color, Color3B::WHITE, opacity),
            onTexels(r->shadow));
  }
  label.quadCorners(nodeToWorld, r->area, corners);
  addQuad(r->text, normal, corners, kWholeTexture, modulate(label.getTextColor(), label.getDisplayedColor(), opacity),
          onTexels(r->text));
}

bool SdlRenderer::mayShow(const Label& label, const AffineTransform& nodeToWorld) const {
  const std::optional<Rect> covered = LabelTextures::area(label);
  if (!covered) return false;
  // Grown by the shadow's offset, whichever way it points.
  const Size offset = label.getShadow().enabled ? label.getShadow().offset : Size(0, 0);
  const Rect shown(covered->getMinX() - std::fabs(offset.width), covered->getMinY() - std::fabs(offset.height),
                   covered->size.width + 2 * std::fabs(offset.width), covered->size.height + 2 * std::fabs(offset.height));
  Vec2 corners[4];
  label.quadCorners(nodeToWorld, shown, corners);
  return mayShow(corners);
}

bool SdlRenderer::mayShow(const Vec2 corners[4]) const {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint p = mapping_.toPixels(corners[i]);
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  return clips_.mayShow(minX, minY, maxX, maxY);
}

void SdlRenderer::beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) {
  batch_.flush();
  if (rectangleClips_ && !clips_.inStencil()) {
    StencilShape shape(mapping_, textures_, node.getAlphaThreshold(), software_);
    node.visitStencil(shape, nodeToWorld);
    if (const std::optional<SDL_Rect> marked = shape.rectangle()) {
      clips_.beginRectangle(*marked, node.isInverted());
      return;
    }
    // A stencil wholly outside the region (a parked panel's window) marks nothing that shows: its
    // content cannot show either, with no mask to tell.
    const std::optional<StencilShape::Bounds> around = shape.bounds();
    if (!node.isInverted() && around && !clips_.mayShow(around->minX, around->minY, around->maxX, around->maxY)) {
      clips_.beginRectangle(SDL_Rect{0, 0, 0, 0}, false);
      return;
    }
  }
  clips_.beginStencil(node.getAlphaThreshold(), node.isInverted());
  node.visitStencil(*this, nodeToWorld);
  batch_.flush();
  clips_.beginContent();
}

void SdlRenderer::endClip(const ClippingNode&, const AffineTransform&) {
  batch_.flush();
  clips_.end();
}

}  // namespace engine
