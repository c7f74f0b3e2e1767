#pragma once
#include <SDL2/SDL.h>

#include <memory>

#include "engine/sdl/Image.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"

namespace engine {

// Somewhere to draw frames with no display: SDL's offscreen video driver with the OpenGL renderer
// (EGL on Mesa; it has the custom blend modes), or SDL's software renderer on a surface (no SDL
// subsystem needed; preset blends only).
class OffscreenCanvas {
 public:
  enum class Kind { Software, OpenGL };

  // A canvas of the size in pixels. OpenGL falls back to software where it cannot be had; null only
  // when neither can be made.
  static std::unique_ptr<OffscreenCanvas> create(int width, int height, Kind preferred,
                                                 SdlRenderer::Options options = {});
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  Kind kind() const { return kind_; }
  int width() const { return width_; }
  int height() const { return height_; }
  SdlRenderer& renderer() { return *renderer_; }
  // The output as the screen would show it: opaque.
  Image readPixels() const;

 private:
  OffscreenCanvas() = default;
  bool makeOpenGl(SdlRenderer::Options options);
  bool makeSoftware(SdlRenderer::Options options);

  Kind kind_ = Kind::Software;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<SdlVideo> video_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
