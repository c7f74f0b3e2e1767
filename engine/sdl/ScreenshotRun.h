#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/sdl/OffscreenCanvas.h"

namespace engine {

class Application;

struct ScreenshotOptions {
  std::string path;
  int64_t frames = -1;    // frames to run; with neither limit, one
  double seconds = -1.0;  // or this much game time in 1/60 s frames
  OffscreenCanvas::Kind canvas = OffscreenCanvas::Kind::OpenGL;
  const std::atomic<bool>* stopRequested = nullptr;
};

// Runs the application headless for the frames, draws the last of them offscreen at the view's
// frame size and writes it as a PNG. Returns the process exit code: 1 when the launch fails or no
// picture could be drawn or written (said on stderr).
int runScreenshot(Application& app, const ScreenshotOptions& options);

}  // namespace engine
