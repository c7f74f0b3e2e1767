#pragma once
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

// Whether a window can be shown to someone: DISPLAY or WAYLAND_DISPLAY is set and SDL video starts
// on a driver that shows windows.
bool windowAvailable();

// Runs the application in a resizable window of View's default frame size, which the start-up code
// sees as the frame size of its view: the fixed frames of the options paced to the wall clock; the background
// and foreground hooks as the window is minimised or hidden and shown again (the settings are
// written on the way to the background); closing the window, Ctrl-C and Director::end() end it,
// the settings flushed. Returns the process exit code: 1 when no window opens or the launch fails.
int runWindowed(Application& app, const WindowLoopOptions& options);

}  // namespace engine
