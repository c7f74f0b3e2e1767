#include "engine/sdl/TextureStore.h"

#include <SDL2/SDL_image.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/sheets/Texture2D.h"

namespace engine {

class TextureStore::Entry : public BackendObject {
 public:
  Uploaded uploaded{nullptr, 0, 0};
  SDL_Texture* stencil = nullptr;
  float stencilThreshold = -1.f;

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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

TextureStore::Entry& TextureStore::entry(Texture2D& texture) {
  if (Entry* e = objects_.find<Entry>(texture.getBackendHandle())) return *e;
  Entry* e = objects_.attach(texture.getBackendHandle(), new Entry());
  if (SDL_Surface* pixels = loadRgba(texture.getPath())) {
    e->uploaded = {makeTexture(renderer_, pixels), pixels->w, pixels->h};
    SDL_FreeSurface(pixels);
  }
  return *e;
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
