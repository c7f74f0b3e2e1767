#pragma once
#include <memory>
#include <string>

#include "engine/director/RunLoop.h"

namespace engine {

class Application;
class FrameMeter;

struct WindowLoopOptions : RunLoopOptions {
  // Paced to the wall clock, with vsync where there is one; false runs frames back to back.
  bool realtime = true;
  // Shrink View's default frame size to the display, keeping its shape (not when it was asked for).
  bool fitToDisplay = true;
  FrameMeter* meter = nullptr;  // hears every frame drawn
};

class SdlVideo;
class SdlWindow;

// The loop's window and the video it runs on, both started once, before the application starts.
struct LoopWindow {
  LoopWindow();
  ~LoopWindow();
  LoopWindow(const LoopWindow&) = delete;
  LoopWindow& operator=(const LoopWindow&) = delete;
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<SdlWindow> window;  // goes before the video it runs on
};

// Whether the environment names a display: DISPLAY or WAYLAND_DISPLAY is set.
bool displayNamed();

// Starts SDL video on SDL's own choice of driver and opens a resizable window of View's default
// frame size (fitted to the display when the options say so). Null, with the reason in `why`, when
// video does not start, when the window must be one a person sees (`mustShow`) but SDL fell back
// on a driver that shows none (offscreen, dummy), or when the window cannot be made.
std::unique_ptr<LoopWindow> openLoopWindow(const WindowLoopOptions& options, bool mustShow, std::string& why);

// Runs the application in the window, which the start-up code sees as the frame size of its view:
// fixed 1/60 s frames paced to the wall clock; the background and foreground hooks as the window is
// minimised or hidden and shown again (the settings are written on the way to the background);
// closing the window, Ctrl-C and Director::end() end it, the settings flushed. Returns the process
// exit code: 1 when the launch fails.
int runWindowed(Application& app, const WindowLoopOptions& options, LoopWindow& window);

}  // namespace engine
