/*
 * Opens a hidden window, puts an SDL renderer on it and the engine's renderer on top, in that
 * order because each needs the one before. A step that fails returns null with SDL's message, and
 * the destructor frees whatever was already made. Nothing is seen until show() is called.
 */
#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Never below 1: 0.3 rounds to 0 and becomes 1.
int pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Size& frameSize, bool vsync, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels(frameSize.width),
                                pixels(frameSize.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  w->sdl_ = SDL_CreateRenderer(w->window_, -1, flags);
  // The fallback asks for neither vsync nor target textures, so a caller that wanted vsync may not
  // get it.
  if (!w->sdl_) w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->sdl_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdl_);
  return w;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();  // its textures go before the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

Size SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlWindow::setSize(const Size& frameSize) {
  SDL_SetWindowSize(window_, pixels(frameSize.width), pixels(frameSize.height));
}

Size SdlWindow::fitToDisplay(const Size& frameSize) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || frameSize.width <= 0 || frameSize.height <= 0) return frameSize;
  // Leave room for the window's title bar and borders.
  const float scale = std::min({1.f, usable.w * 0.95f / frameSize.width, usable.h * 0.9f / frameSize.height});
  // A 1000 x 2000 frame in a usable 1920 x 1000 takes min(1, 1.824, 0.45) and becomes 450 x 900.
  return Size(std::round(frameSize.width * scale), std::round(frameSize.height * scale));
}

}  // namespace engine
