#pragma once
// A private X server (Xvfb) for one test, and what the test does on it as a player would: real
// pointer and key events through the XTest extension, and pictures of the screen.
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "engine/sdl/Image.h"

namespace playthrough {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class XvfbScreen {
 public:
  XvfbScreen();
  ~XvfbScreen();
  XvfbScreen(const XvfbScreen&) = delete;
  XvfbScreen& operator=(const XvfbScreen&) = delete;

  // Starts Xvfb on a display number it picks itself and connects to it. False, with the reason, when
  // there is no X server to be had here (no Xvfb, it does not start, no XTest).
  bool start(int width, int height, const std::string& logFile, std::string& error);
  // ":N", for the DISPLAY of the programs shown on it.
  const std::string& displayName() const { return name_; }

  // A mapped top-level window of exactly this size, in screen coordinates.
  std::optional<ScreenRect> findWindow(int width, int height);
  // The screen's pixels in the rectangle.
  engine::Image grab(const ScreenRect& area);

  // A press and release of the left button at a screen point.
  void tap(int x, int y);
  // A press and release of the key named by its keysym name ("Escape", "F9").
  bool pressKey(const std::string& keysymName);

 private:
  struct Connection;
  ChildProcess server_;
  std::unique_ptr<Connection> x_;
  std::string name_;
};

}  // namespace playthrough
