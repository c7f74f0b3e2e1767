#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

// A resizable window with its renderer: accelerated with vsync where there is one, else software.
// Needs SDL video running.
class SdlWindow {
 public:
  static std::unique_ptr<SdlWindow> open(const Size& frameSize, bool vsync, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // The output in pixels: the view's frame size.
  Size pixelSize() const;
  // The window in the coordinates of SDL's mouse events.
  Size windowSize() const;
  void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  void setSize(const Size& frameSize);
  void show() { SDL_ShowWindow(window_); }
  void present() { SDL_RenderPresent(sdl_); }

  // A frame size that fits the desktop, keeping its shape: shrunk when the display is smaller.
  static Size fitToDisplay(const Size& frameSize);

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
