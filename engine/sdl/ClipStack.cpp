#include "engine/sdl/ClipStack.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlBlend.h"

namespace engine {

namespace {

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

SDL_Texture* makeTarget(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

void clearTransparent(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
}

bool readPixels(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& r, std::vector<unsigned char>& out) {
  out.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
  SDL_SetRenderTarget(renderer, target);
  return SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, out.data(), r.w * 4) == 0;
}

}  // namespace

ClipStack::ClipStack(SDL_Renderer* renderer, bool renderTargets, bool customBlends)
    : renderer_(renderer), renderTargets_(renderTargets), customBlends_(customBlends) {}

ClipStack::~ClipStack() { releaseTextures(); }

void ClipStack::releaseTextures() {
  for (Targets& t : pool_) {
    if (t.mask) SDL_DestroyTexture(t.mask);
    if (t.content) SDL_DestroyTexture(t.content);
  }
  pool_.clear();
  if (upload_) SDL_DestroyTexture(upload_);
  upload_ = nullptr;
}

void ClipStack::beginFrame(const SDL_Rect& frameClip, int outputWidth, int outputHeight) {
  levels_.clear();
  if (outputWidth != width_ || outputHeight != height_) releaseTextures();
  width_ = outputWidth;
  height_ = outputHeight;
  clip_ = frameClip;
  applyClip();
}

void ClipStack::applyClip() const { SDL_RenderSetClipRect(renderer_, &clip_); }

bool ClipStack::ensureTargets(size_t depth) {
  if (pool_.size() <= depth) pool_.resize(depth + 1);
  Targets& t = pool_[depth];
  if (!t.mask) t.mask = makeTarget(renderer_, width_, height_);
  if (!t.content) t.content = makeTarget(renderer_, width_, height_);
  return t.mask && t.content;
}

void ClipStack::beginStencil(float alphaThreshold, bool inverted) {
  Level level{alphaThreshold, inverted, false, true, SDL_GetRenderTarget(renderer_), clip_};
  level.masked = renderTargets_ && ensureTargets(levels_.size());
  if (level.masked) {
    SDL_SetRenderTarget(renderer_, pool_[levels_.size()].mask);
    clearTransparent(renderer_);
    applyClip();
  }
  levels_.push_back(level);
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

SDL_Rect ClipStack::stencilBounds(const Level& level) const {
  if (level.minX > level.maxX) return {level.clipBefore.x, level.clipBefore.y, 0, 0};
  const int x0 = static_cast<int>(std::floor(level.minX));
  const int y0 = static_cast<int>(std::floor(level.minY));
  const int x1 = static_cast<int>(std::ceil(level.maxX));
  const int y1 = static_cast<int>(std::ceil(level.maxY));
  return intersect(level.clipBefore, {x0, y0, x1 - x0, y1 - y0});
}

void ClipStack::beginContent() {
  Level& level = levels_.back();
  level.stencilPhase = false;
  if (level.masked) {
    SDL_SetRenderTarget(renderer_, pool_[levels_.size() - 1].content);
    clearTransparent(renderer_);
  } else if (!level.inverted) {
    clip_ = stencilBounds(level);
  }
  applyClip();
}

void ClipStack::end() {
  const Level level = levels_.back();
  if (level.masked) {
    const Targets& targets = pool_[levels_.size() - 1];
    if (customBlends_) {
      compositeOnGpu(level, targets);
    } else {
      compositeOnCpu(level, targets);
    }
    SDL_SetRenderTarget(renderer_, level.below);
  }
  levels_.pop_back();
  clip_ = level.clipBefore;
  applyClip();
}

void ClipStack::compositeOnGpu(const Level& level, const Targets& targets) {
  // The content (premultiplied by drawing it on transparent) keeps what the mask lets through...
  SDL_SetRenderTarget(renderer_, targets.content);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(targets.mask, SdlBlendModes::scaleBySourceAlpha(level.inverted));
  SDL_RenderCopy(renderer_, targets.mask, nullptr, nullptr);
  // ...and is laid over what is below.
  SDL_SetRenderTarget(renderer_, level.below);
  SDL_RenderSetClipRect(renderer_, &level.clipBefore);
  SDL_SetTextureBlendMode(targets.content, SdlBlendModes::premultipliedOver());
  SDL_RenderCopy(renderer_, targets.content, nullptr, nullptr);
}

void ClipStack::compositeOnCpu(const Level& level, const Targets& targets) {
  // Inverted content may show anywhere; otherwise only inside the stencil's bounds.
  const SDL_Rect r = level.inverted ? level.clipBefore : stencilBounds(level);
  if (r.w <= 0 || r.h <= 0) return;
  if (!readPixels(renderer_, targets.content, r, content_) || !readPixels(renderer_, targets.mask, r, mask_) ||
      !readPixels(renderer_, level.below, r, below_))
    return;
  for (size_t i = 0; i < below_.size(); i += 4) {
    const unsigned m = level.inverted ? 255u - mask_[i + 3] : mask_[i + 3];
    const unsigned a = content_[i + 3] * m / 255u;
    for (size_t c = 0; c < 4; ++c) {
      const unsigned src = c == 3 ? a : content_[i + c] * m / 255u;  // premultiplied
      below_[i + c] = static_cast<unsigned char>(std::min(255u, src + below_[i + c] * (255u - a) / 255u));
    }
  }
  if (!upload_) {
    upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!upload_) return;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(upload_, &r, below_.data(), r.w * 4);
  SDL_SetRenderTarget(renderer_, level.below);
  SDL_RenderSetClipRect(renderer_, &r);
  SDL_RenderCopy(renderer_, upload_, &r, &r);
}

}  // namespace engine
