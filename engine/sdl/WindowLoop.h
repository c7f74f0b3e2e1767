#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

class Application;
class FrameMeter;

struct WindowLoopOptions {
  int64_t frames = -1;    // stop after this many frames (-1: no limit)
  double seconds = -1.0;  // stop after this much game time (-1: no limit)
  // Paced to the wall clock, with vsync where there is one; false runs frames back to back.
  bool realtime = true;
  // Shrink View's default frame size to the display, keeping its shape (not when it was asked for).
  bool fitToDisplay = true;
  const std::atomic<bool>* stopRequested = nullptr;  // set from a signal handler
  std::function<void()> afterFrame;
  FrameMeter* meter = nullptr;  // hears every frame drawn
};

// Whether a window can be shown to someone: DISPLAY or WAYLAND_DISPLAY is set and SDL video starts
// on a driver that shows windows.
bool windowAvailable();

// Runs the application in a resizable window of View's default frame size, which the start-up code
// sees as the frame size of its view: fixed 1/60 s frames paced to the wall clock; the background
// and foreground hooks as the window is minimised or hidden and shown again (the settings are
// written on the way to the background); closing the window, Ctrl-C and Director::end() end it,
// the settings flushed. Returns the process exit code: 1 when no window opens or the launch fails.
int runWindowed(Application& app, const WindowLoopOptions& options);

}  // namespace engine
