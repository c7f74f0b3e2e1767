#include "engine/sdl/TextureStore.h"

#include <SDL2/SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/sheets/Texture2D.h"

namespace engine {

class TextureStore::Entry : public BackendObject {
 public:
  Uploaded uploaded{nullptr, 0, 0};
  bool unloadable = false;  // said once, not retried
  SDL_Texture* stencil = nullptr;
  float stencilThreshold = -1.f;
  uint64_t lastDrawn = 0;  // the frame
  double lastDrawnAt = 0.0;  // its time
  std::map<std::array<int, 4>, uint8_t> leastAlpha;  // by texel rectangle
  std::map<std::array<int, 4>, std::optional<Color4B>> uniform;

  // Gives the textures back; the next draw uploads again.
  void drop() { releaseResources(); }

  size_t textureBytes() const override {
    const size_t texels = static_cast<size_t>(uploaded.width) * static_cast<size_t>(uploaded.height);
    return ((uploaded.texture ? texels : 0) + (stencil ? texels : 0)) * 4;
  }

 protected:
  void releaseResources() override {
    if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
    if (stencil) SDL_DestroyTexture(stencil);
    uploaded.texture = nullptr;
    stencil = nullptr;
  }
};

namespace {

// The image as 8-bit RGBA in memory order, or null (said once per file).
SDL_Surface* loadRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    warnOnce("cannot load image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  // Most PNGs with alpha decode as RGBA already: a copy of a large sheet would only add to the peak.
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// Hands `visit` each texel (RGBA) of the rectangle (x0, y0, x1, y1) of the image, row by row, until it
// answers false; false when the image cannot be read.
template <class Visit>
bool eachTexel(const std::string& path, const std::array<int, 4>& rect, Visit visit) {
  SDL_Surface* pixels = loadRgba(path);
  if (!pixels) return false;
  const auto [x0, y0, x1, y1] = rect;
  bool more = true;
  for (int y = y0; more && y < std::min(y1, pixels->h); ++y) {
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    for (int x = x0; more && x < std::min(x1, pixels->w); ++x) more = visit(row + x * 4);
  }
  SDL_FreeSurface(pixels);
  return true;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

TextureStore::Entry& TextureStore::entry(Texture2D& texture) {
  Entry* e = objects_.find<Entry>(texture.getBackendHandle());
  if (!e) e = objects_.attach(texture.getBackendHandle(), new Entry());
  e->lastDrawn = frame_;
  e->lastDrawnAt = now_;
  if (e->uploaded.texture || e->unloadable) return *e;
  if (SDL_Surface* pixels = loadRgba(texture.getPath())) {
    e->uploaded = {makeTexture(renderer_, pixels), pixels->w, pixels->h};
    SDL_FreeSurface(pixels);
    ++uploads_;
  }
  e->unloadable = !e->uploaded.texture;
  return *e;
}

void TextureStore::beginFrame(double now) {
  ++frame_;
  now_ = now;
  // A sweep visits every backend object, labels too: a few times a second is enough.
  if (now_ < lastSweep_) lastSweep_ = now_;  // another clock
  if (now_ - lastSweep_ < kSweepSeconds) return;
  lastSweep_ = now_;
  bool dropped = false;
  objects_.forEach<Entry>([&](Entry& e) {
    if (!e.uploaded.texture || e.lastDrawn + kKeptFrames >= frame_ || e.lastDrawnAt + kKeptSeconds >= now_) return;
    e.drop();
    dropped = true;
  });
  // The driver frees a texture's copy into the heap, where it stays in the process's pages until
  // the heap's top is free; handing the free pages back keeps the peak to what is in use.
  if (dropped) malloc_trim(0);
}

std::array<int, 4> TextureStore::texels(const Entry& e, const Rect& texRect, bool rotated, int ring) const {
  const float w = rotated ? texRect.size.height : texRect.size.width;
  const float h = rotated ? texRect.size.width : texRect.size.height;
  const int x0 = std::max(0, static_cast<int>(std::floor(texRect.getMinX())) - ring);
  const int y0 = std::max(0, static_cast<int>(std::floor(texRect.getMinY())) - ring);
  const int x1 = std::min(e.uploaded.width, static_cast<int>(std::ceil(texRect.getMinX() + w)) + ring);
  const int y1 = std::min(e.uploaded.height, static_cast<int>(std::ceil(texRect.getMinY() + h)) + ring);
  return {x0, y0, x1, y1};
}

std::optional<Color4B> TextureStore::uniformColour(Texture2D& texture, const Rect& texRect, bool rotated) {
  Entry& e = entry(texture);
  if (!e.uploaded.texture) return std::nullopt;
  const std::array<int, 4> key = texels(e, texRect, rotated, 0);
  if (auto known = e.uniform.find(key); known != e.uniform.end()) return known->second;
  std::optional<Color4B> one;
  bool same = true;
  const bool read = eachTexel(texture.getPath(), key, [&](const Uint8* p) {
    const Color4B c(p[0], p[1], p[2], p[3]);
    if (!one) one = c;
    return same = c == *one;
  });
  if (!read) return std::nullopt;
  if (!same) one.reset();
  e.uniform.emplace(key, one);
  return one;
}

std::optional<uint8_t> TextureStore::leastAlpha(Texture2D& texture, const Rect& texRect, bool rotated, int ring) {
  Entry& e = entry(texture);
  if (!e.uploaded.texture) return std::nullopt;
  const std::array<int, 4> key = texels(e, texRect, rotated, ring);
  if (auto known = e.leastAlpha.find(key); known != e.leastAlpha.end()) return known->second;
  uint8_t least = 255;
  const bool read = eachTexel(texture.getPath(), key, [&](const Uint8* p) {
    least = std::min(least, p[3]);
    return true;
  });
  if (!read) return std::nullopt;
  e.leastAlpha.emplace(key, least);
  return least;
}

TextureStore::Uploaded TextureStore::get(Texture2D& texture) { return entry(texture).uploaded; }

SDL_Texture* TextureStore::stencil(Texture2D& texture, float threshold) {
  Entry& e = entry(texture);
  if (!e.uploaded.texture) return nullptr;
  if (e.stencil && e.stencilThreshold == threshold) return e.stencil;
  SDL_Surface* pixels = loadRgba(texture.getPath());
  if (!pixels) return nullptr;
  const float limit = threshold * 255.f;
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x) {
      Uint8* p = row + x * 4;
      const Uint8 mark = p[3] > limit ? 255 : 0;
      p[0] = p[1] = p[2] = 255;
      p[3] = mark;
    }
  }
  if (e.stencil) SDL_DestroyTexture(e.stencil);
  e.stencil = makeTexture(renderer_, pixels);
  e.stencilThreshold = threshold;
  SDL_FreeSurface(pixels);
  return e.stencil;
}

}  // namespace engine
