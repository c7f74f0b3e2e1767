/*
 * Nested clips are kept as a stack of levels, each holding the region and render target that were
 * current before it. A rectangle only cuts region_. A masked stencil draws into the mask and then
 * the content texture at its depth in pool_, and end blends the two onto the target below.
 * beginFrame comes first, since it sets the size the textures get. A stencil level then runs from
 * beginStencil through startMarking and measure to beginContent and end, while a rectangle level
 * goes from beginRectangle straight to end.
 */
#include "engine/sdl/ClipStack.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlBlend.h"

namespace engine {

namespace {

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE && out.w > 0 && out.h > 0;
}

// The parts of each rectangle inside r.
std::vector<SDL_Rect> inside(const std::vector<SDL_Rect>& region, const SDL_Rect& r) {
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& a : region) {
    SDL_Rect part;
    if (intersect(a, r, part)) out.push_back(part);
  }
  return out;
}

// The parts of each rectangle outside r: the bands above and below it, and beside it between them.
std::vector<SDL_Rect> outside(const std::vector<SDL_Rect>& region, const SDL_Rect& r) {
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& a : region) {
    SDL_Rect cut;
    if (!intersect(a, r, cut)) {
      out.push_back(a);
      continue;
    }
    // The parts do not overlap, so nothing is drawn twice. Cutting {20, 30, 40, 50} out of {0, 0,
    // 100, 100} leaves {0, 0, 100, 30} above, {0, 80, 100, 20} below, {0, 30, 20, 50} left and
    // {60, 30, 40, 50} right.
    const SDL_Rect parts[4] = {
        {a.x, a.y, a.w, cut.y - a.y},
        {a.x, cut.y + cut.h, a.w, a.y + a.h - (cut.y + cut.h)},
        {a.x, cut.y, cut.x - a.x, cut.h},
        {cut.x + cut.w, cut.y, a.x + a.w - (cut.x + cut.w), cut.h},
    };
    for (const SDL_Rect& p : parts) {
      if (p.w > 0 && p.h > 0) out.push_back(p);
    }
  }
  return out;
}

SDL_Rect boundingBox(const std::vector<SDL_Rect>& region) {
  if (region.empty()) return {0, 0, 0, 0};
  SDL_Rect box = region.front();
  for (const SDL_Rect& r : region) SDL_UnionRect(&box, &r, &box);
  return box;
}

SDL_Texture* makeTarget(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// SDL_RenderClear ignores the clip rectangle, so this wipes the whole target whatever clip is set.
void clearTransparent(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
}

}  // namespace

ClipStack::ClipStack(SDL_Renderer* renderer, bool renderTargets, bool customBlends)
    : renderer_(renderer), renderTargets_(renderTargets), customBlends_(customBlends) {}

ClipStack::~ClipStack() { releaseTextures(); }

void ClipStack::releaseTextures() {
  for (Targets& t : pool_) {
    if (t.mask.texture) SDL_DestroyTexture(t.mask.texture);
    if (t.content.texture) SDL_DestroyTexture(t.content.texture);
  }
  pool_.clear();
  if (upload_) SDL_DestroyTexture(upload_);
  upload_ = nullptr;
}

size_t ClipStack::textureBytes() const {
  const size_t frame = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  size_t bytes = upload_ ? frame : 0;
  for (const Targets& t : pool_) bytes += (t.mask.texture ? frame : 0) + (t.content.texture ? frame : 0);
  return bytes;
}

// Marking the full size as drawn makes the next startOn on each target take its whole-clear path.
void ClipStack::targetsLost() {
  for (Targets& t : pool_) t.mask.drawn = t.content.drawn = SDL_Rect{0, 0, width_, height_};
}

void ClipStack::beginFrame(const SDL_Rect& frameClip, int outputWidth, int outputHeight) {
  levels_.clear();
  // The textures have the output's size, so a new size drops them and ensureTargets makes them
  // again when a stencil needs them.
  if (outputWidth != width_ || outputHeight != height_) releaseTextures();
  width_ = outputWidth;
  height_ = outputHeight;
  region_.assign(1, frameClip);
  applyClip();
}

bool ClipStack::mayShow(float minX, float minY, float maxX, float maxY) const {
  for (const SDL_Rect& r : region_) {
    if (maxX >= static_cast<float>(r.x) && minX <= static_cast<float>(r.x + r.w) && maxY >= static_cast<float>(r.y) &&
        minY <= static_cast<float>(r.y + r.h))
      return true;
  }
  return false;
}

// Switches only on a real change, which keeps the count honest. SDL's clip does not carry over to
// the new target, so callers set it again before they draw with one.
void ClipStack::setTarget(SDL_Texture* target) {
  if (SDL_GetRenderTarget(renderer_) == target) return;
  SDL_SetRenderTarget(renderer_, target);
  ++targetSwitches_;
}

// One rectangle is the renderer's clip; several are set one by one as they are drawn
// (drawClipped); none is a clip of nothing, which drawClipped never draws through.
void ClipStack::applyClip() const {
  if (region_.size() > 1) return;
  const SDL_Rect r = region_.empty() ? SDL_Rect{0, 0, 0, 0} : region_.front();
  SDL_RenderSetClipRect(renderer_, &r);
}

// Makes what is missing at this depth. On false the level goes unmasked; a texture that was made
// stays, and a later call tries only the other one again.
bool ClipStack::ensureTargets(size_t depth) {
  if (pool_.size() <= depth) pool_.resize(depth + 1);
  Targets& t = pool_[depth];
  // A new target's pixels are not known to be clear.
  for (Target* target : {&t.mask, &t.content}) {
    if (target->texture) continue;
    target->texture = makeTarget(renderer_, width_, height_);
    target->drawn = SDL_Rect{0, 0, width_, height_};
  }
  return t.mask.texture && t.content.texture;
}

void ClipStack::startOn(Target& target, const SDL_Rect& within) {
  setTarget(target.texture);
  const SDL_Rect& old = target.drawn;
  if (old.x <= 0 && old.y <= 0 && old.x + old.w >= width_ && old.y + old.h >= height_) {
    clearTransparent(renderer_);
  } else if (old.w > 0 && old.h > 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Blending a fully transparent colour would leave the old pixels as they are; without blending
    // it overwrites them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &old);
  }
  // This comes last because old refers to target.drawn. The caller must keep its drawing inside
  // the new rectangle, or stray pixels survive the next clearing.
  target.drawn = within;
}

void ClipStack::beginRectangle(const SDL_Rect& marked, bool inverted) {
  levels_.push_back(Level{1.f, inverted, false, false, SDL_GetRenderTarget(renderer_), region_});
  region_ = inverted ? outside(region_, marked) : inside(region_, marked);
  applyClip();
}

void ClipStack::beginStencil(float alphaThreshold, bool inverted) {
  Level level{alphaThreshold, inverted, false, true, SDL_GetRenderTarget(renderer_), region_};
  // The depth is taken before the push, so the same pool entry is levels_.size() - 1 while the
  // level is open and levels_.size() once end has popped it.
  level.masked = renderTargets_ && ensureTargets(levels_.size());
  levels_.push_back(std::move(level));
}

// May be called before every marking quad: after the first call, or without a mask, it does
// nothing. The region's bounding box is enough as the drawn area because drawing is clipped to the
// region.
void ClipStack::startMarking() {
  Level& level = levels_.back();
  if (!level.masked || level.marking) return;
  startOn(pool_[levels_.size() - 1].mask, boundingBox(region_));
  applyClip();
  level.marking = true;
}

void ClipStack::measure(const SDL_FPoint* points, int count) {
  Level& level = levels_.back();
  for (int i = 0; i < count; ++i) {
    level.minX = std::min(level.minX, points[i].x);
    level.minY = std::min(level.minY, points[i].y);
    level.maxX = std::max(level.maxX, points[i].x);
    level.maxY = std::max(level.maxY, points[i].y);
  }
}

// Rounds outwards so that partly covered pixels count: x from 10.2 to 20.5 gives 10 to 21, a width
// of 11. A minimum still above the maximum means nothing was measured.
SDL_Rect ClipStack::stencilBounds(const Level& level) const {
  if (level.minX > level.maxX) return {0, 0, 0, 0};
  const int x0 = static_cast<int>(std::floor(level.minX));
  const int y0 = static_cast<int>(std::floor(level.minY));
  const int x1 = static_cast<int>(std::ceil(level.maxX));
  const int y1 = static_cast<int>(std::ceil(level.maxY));
  return {x0, y0, x1 - x0, y1 - y0};
}

void ClipStack::beginContent() {
  Level& level = levels_.back();
  level.stencilPhase = false;
  // A stencil that marked nothing needs no mask: its content shows everywhere when inverted, else
  // nowhere.
  if (level.masked && !level.marking) {
    // The target was never switched, so the content draws directly on what is below and end has
    // nothing to lay over.
    level.masked = false;
    if (!level.inverted) region_.clear();
    applyClip();
    return;
  }
  Targets* targets = level.masked ? &pool_[levels_.size() - 1] : nullptr;
  if (targets) {
    SDL_Rect marked;
    // Mask pixels outside the measured quads are still transparent, so the next clearing can be
    // limited to this smaller area.
    if (!intersect(targets->mask.drawn, stencilBounds(level), marked)) marked = SDL_Rect{0, 0, 0, 0};
    targets->mask.drawn = marked;
  }
  // Content outside the bounds of a stencil that is not inverted cannot show.
  if (!level.inverted) region_ = inside(region_, stencilBounds(level));
  if (targets) {
    // Taken after the region was cut, so that clearing and compositing cover no more than the
    // content can reach.
    level.contentArea = boundingBox(region_);
    startOn(targets->content, level.contentArea);
  }
  applyClip();
}

void ClipStack::end() {
  Level level = std::move(levels_.back());
  levels_.pop_back();
  // The outer region must be back before compositing, because the result is clipped to it and no
  // longer to the stencil's bounds.
  region_ = std::move(level.regionBefore);
  if (level.masked) {
    const Targets& targets = pool_[levels_.size()];
    if (customBlends_) {
      compositeOnGpu(level, targets);
    } else {
      // Inverted content may show anywhere; otherwise only inside the stencil's bounds.
      const SDL_Rect bounds = level.inverted ? boundingBox(region_) : stencilBounds(level);
      // The region's rectangles are disjoint, so no pixel is blended twice.
      for (const SDL_Rect& r : inside(region_, bounds)) compositeOnCpu(level, targets, r);
    }
    // A composite can return early with one of the level's own textures still the target.
    setTarget(level.below);
  }
  applyClip();
}

void ClipStack::compositeOnGpu(const Level& level, const Targets& targets) {
  const SDL_Rect& area = level.contentArea;
  if (area.w <= 0 || area.h <= 0) return;
  // The content (premultiplied by drawing it on transparent) keeps what the mask lets through...
  setTarget(targets.content.texture);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(targets.mask.texture, SdlBlendModes::scaleBySourceAlpha(level.inverted));
  SDL_RenderCopy(renderer_, targets.mask.texture, &area, &area);
  // ...and is laid over what is below.
  setTarget(level.below);
  // drawClipped sets no clip of its own when the region is a single rectangle, so it has to be set
  // on the new target here.
  applyClip();
  SDL_SetTextureBlendMode(targets.content.texture, SdlBlendModes::premultipliedOver());
  drawClipped([&] { SDL_RenderCopy(renderer_, targets.content.texture, &area, &area); });
}

void ClipStack::compositeOnCpu(const Level& level, const Targets& targets, const SDL_Rect& r) {
  const auto read = [&](SDL_Texture* target, std::vector<unsigned char>& out) {
    out.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    setTarget(target);
    return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), r.w * 4) == 0;
  };
  if (!read(targets.content.texture, content_) || !read(targets.mask.texture, mask_) || !read(level.below, below_)) return;
  // Colours are already multiplied by the content's alpha, so only the mask scales them. With
  // content red 100 and alpha 200, mask alpha 128 and red 50 below, a is 100, src is 50 and the
  // result is 50 + 50 * 155 / 255 = 80.
  for (size_t i = 0; i < below_.size(); i += 4) {
    const unsigned m = level.inverted ? 255u - mask_[i + 3] : mask_[i + 3];
    const unsigned a = content_[i + 3] * m / 255u;
    for (size_t c = 0; c < 4; ++c) {
      const unsigned src = c == 3 ? a : content_[i + c] * m / 255u;  // premultiplied
      // Colour larger than its alpha can push the sum past 255, which would wrap around in a byte.
      below_[i + c] = static_cast<unsigned char>(std::min(255u, src + below_[i + c] * (255u - a) / 255u));
    }
  }
  if (!upload_) {
    upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!upload_) return;
    // below_ already holds the blended result, so it replaces the pixels instead of being blended
    // again.
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(upload_, &r, below_.data(), r.w * 4);
  setTarget(level.below);
  SDL_RenderSetClipRect(renderer_, &r);
  SDL_RenderCopy(renderer_, upload_, &r, &r);
}

}  // namespace engine
