#pragma once
#include <string>

#include "engine/director/RunLoop.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace engine {

class Application;

// With neither limit the run lasts one frame.
struct ScreenshotOptions : RunLoopOptions {
  std::string path;
  OffscreenCanvas::Kind canvas = OffscreenCanvas::Kind::OpenGL;
};

// Runs the application headless for the frames (the same frames a headless run of the options
// simulates), draws the last of them offscreen at the view's frame size and writes it as a PNG. Returns the process exit code: 1 when the launch fails or no
// picture could be drawn or written (said on stderr).
int runScreenshot(Application& app, const ScreenshotOptions& options);

}  // namespace engine
