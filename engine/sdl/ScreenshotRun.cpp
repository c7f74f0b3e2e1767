/*
 * Runs the application headless with a frame drawer that acts only on the last frame, then saves
 * that picture as a PNG. A counter raised after each frame tells the drawer where the run stands,
 * and the canvas outlives the run so that its pixels can be read at the end.
 */
#include "engine/sdl/ScreenshotRun.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/director/Director.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/director/View.h"

namespace engine {

int runScreenshot(Application& app, const ScreenshotOptions& options) {
  Director* director = Director::getInstance();
  HeadlessLoopOptions loop;
  static_cast<RunLoopOptions&>(loop) = options;
  // A negative limit would leave no last frame to draw, so the run gets one frame.
  if (FrameRun(loop).limit() < 0) loop.frames = 1;
  const int64_t frames = FrameRun(loop).limit();
  int64_t done = 0;
  loop.afterFrame = [&done, hook = options.afterFrame] {
    ++done;
    if (hook) hook();
  };

  std::unique_ptr<OffscreenCanvas> canvas;
  bool drawn = false;
  // Made when first needed, at the frame size the application's view has by then.
  auto draw = [&] {
    const View* view = director->getView();
    const Size size = view ? view->getFrameSize() : View::getDefaultFrameSize();
    const int w = static_cast<int>(std::lround(size.width)), h = static_cast<int>(std::lround(size.height));
    if (!canvas || canvas->width() != w || canvas->height() != h) canvas = OffscreenCanvas::create(w, h, options.canvas);
    if (!canvas) return;
    canvas->renderer().drawFrame(*director);
    drawn = true;
  };
  director->setFrameDrawer([&] {
    // done counts finished frames: of 3, the last is being drawn when done is 2.
    if (done + 1 == frames) draw();
  });
  const int rc = runHeadless(app, loop);
  // The drawer refers to locals of this function, so it is removed before any return.
  director->setFrameDrawer(nullptr);
  if (rc != 0) return rc;
  // No frame drew (none asked for, or the application ended first): the scene as it stands.
  if (!drawn) draw();
  if (!canvas) {
    std::fprintf(stderr, "kestor: no offscreen renderer for the screenshot: %s\n", SDL_GetError());
    return 1;
  }
  std::string whyNot;
  if (!savePng(canvas->readPixels(), options.path, &whyNot)) {
    std::fprintf(stderr, "kestor: cannot write the screenshot %s: %s\n", options.path.c_str(), whyNot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace engine
