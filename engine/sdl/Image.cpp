#include "engine/sdl/Image.h"

#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Image loadPng(const std::string& path) {
  Image image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return image;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return image;
  image.width = s->w;
  image.height = s->h;
  image.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return image;
}

}  // namespace engine
