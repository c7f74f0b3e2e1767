/*
 * Builds an SDL renderer with no visible output, wraps it in an SdlRenderer to draw through, and
 * reads the result back as an image. Creation tries a hidden OpenGL window when asked to, undoes
 * it on failure, then tries a surface in memory; the destructor takes down whichever was built.
 */
#include "engine/sdl/OffscreenCanvas.h"

#include <cstring>
#include <string>

namespace engine {

namespace {

int renderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height, Kind preferred,
                                                         SdlRenderer::Options options) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
  canvas->width_ = width;
  canvas->height_ = height;
  if (preferred == Kind::OpenGL && canvas->makeOpenGl(options)) return canvas;
  if (canvas->makeSoftware(options)) return canvas;
  return nullptr;
}

bool OffscreenCanvas::makeOpenGl(SdlRenderer::Options options) {
  std::string error;
  video_ = SdlVideo::start("offscreen", error);
  const int driver = renderDriverIndex("opengl");
  // SDL_CreateRenderer takes index -1 as any driver that fits the flags, so a missing OpenGL
  // driver must stop here.
  if (video_ && driver >= 0) {
    window_ = SDL_CreateWindow("offscreen", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) sdl_ = SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  // Leaves nothing half made, so makeSoftware starts from null handles; the window goes before the
  // video driver it belongs to.
  if (!sdl_) {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    video_.reset();
    return false;
  }
  kind_ = Kind::OpenGL;
  renderer_ = std::make_unique<SdlRenderer>(sdl_, options);
  return true;
}

bool OffscreenCanvas::makeSoftware(SdlRenderer::Options options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) return false;
  kind_ = Kind::Software;
  renderer_ = std::make_unique<SdlRenderer>(sdl_, options);
  return true;
}

// video_ is a member, so it ends after this body, when the renderer and window are gone.
OffscreenCanvas::~OffscreenCanvas() {
  renderer_.reset();  // its textures go before the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

Image OffscreenCanvas::readPixels() const {
  Image image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // Reading takes the current target, so a texture left bound would be read instead of the output.
  SDL_SetRenderTarget(sdl_, nullptr);
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4) != 0) return {};
  // RGBA32 is bytes in R, G, B, A order, so alpha is every fourth byte from index 3.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace engine
