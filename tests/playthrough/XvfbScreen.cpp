/*
 * Runs an X server as a child process and drives it over a single Xlib connection. start() passes
 * the server the write end of a pipe, reads the display number back from the other end, then opens
 * that display and checks for XTest. The window search, the screen pictures and the faked input
 * all use this connection without checking it, so they need a start() that returned true. The
 * connection has to close before the server is stopped.
 */
#include "XvfbScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace playthrough {

struct XvfbScreen::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

namespace {

// The display number Xvfb writes to the descriptor once it accepts connections, within the time.
std::optional<int> readDisplayNumber(int fd, int milliseconds) {
  // Collects until a newline, because a pipe may deliver the number in pieces. Each poll gets only
  // the time still left, so several short reads cannot stretch the deadline.
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    // A signal only interrupts the wait; the next turn works out the remaining time afresh.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;  // Xvfb ended without naming a display
    text.append(buffer, static_cast<size_t>(got));
  }
  try {
    // stoi stops at the newline, so "99\n" gives 99; text without a number throws and becomes
    // nullopt.
    return std::stoi(text);
  } catch (...) {
    return std::nullopt;
  }
}

// XGetImage's pixels as RGBA, whatever the visual's channel order.
uint8_t channel(unsigned long pixel, unsigned long mask) {
  // Without a set bit the loop below would have nothing to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  // Scales the field to 0..255 whatever its width: mask 0xf800 gives shift 11 and max 31, so a
  // field of 16 becomes 16 * 255 / 31 = 131.
  const unsigned long max = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255UL / max);
}

// Xlib's default handler ends the process on any error; a window that goes away between listing and
// looking at it (the game's start-up windows) is a normal event here, so errors only fail the call.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Defined here, as is the destructor, because unique_ptr needs the complete Connection, which the
// header only declares.
XvfbScreen::XvfbScreen() = default;

XvfbScreen::~XvfbScreen() {
  // Closed while the server still lives: a broken connection is an I/O error, which ignoreXError
  // does not cover and which by default ends the process.
  x_.reset();
  server_.stop();
}

bool XvfbScreen::start(int width, int height, const std::string& logFile, std::string& error) {
  const std::string xvfb = "/usr/bin/Xvfb";
  if (access(xvfb.c_str(), X_OK) != 0) {
    error = "Xvfb is not installed (" + xvfb + "; scripts/install-deps installs it)";
    return false;
  }
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  ChildProcess::Launch launch;
  launch.args = {xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"};
  launch.outputFile = logFile;
  // Both pipe ends are close-on-exec; the child clears that flag on this one, so the number given
  // to -displayfd is still open in Xvfb.
  launch.keepOpenFd = pipeFds[1];
  const bool started = server_.start(launch, error);
  // With this copy closed, an Xvfb that exits early gives end of file at once instead of a 20 s
  // wait.
  close(pipeFds[1]);
  if (!started) {
    close(pipeFds[0]);
    return false;
  }
  const auto number = readDisplayNumber(pipeFds[0], 20000);
  close(pipeFds[0]);
  if (!number) {
    server_.stop();
    error = "Xvfb did not start (its output: " + logFile + ")";
    return false;
  }
  name_ = ":" + std::to_string(*number);
  XSetErrorHandler(ignoreXError);
  x_ = std::make_unique<Connection>();
  x_->display = XOpenDisplay(name_.c_str());
  // A failure from here on leaves the server running until the destructor stops it.
  if (!x_->display) {
    error = "cannot connect to the X server on " + name_;
    return false;
  }
  int event = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x_->display, &event, &errorBase, &major, &minor)) {
    error = "the X server on " + name_ + " has no XTest extension";
    return false;
  }
  return true;
}

std::optional<ScreenRect> XvfbScreen::findWindow(int width, int height) {
  Display* d = x_->display;
  const Window root = DefaultRootWindow(d);
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, root, &rootReturn, &parent, &children, &count)) return std::nullopt;
  std::optional<ScreenRect> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.width != width || a.height != height) continue;
    int x = 0, y = 0;
    Window child = 0;
    // Gives the corner inside any border, in root coordinates, which is what grab() and tap() work
    // in.
    XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child);
    found = ScreenRect{x, y, a.width, a.height};
  }
  if (children) XFree(children);
  return found;
}

engine::Image XvfbScreen::grab(const ScreenRect& area) {
  engine::Image image;
  XImage* shot = XGetImage(x_->display, DefaultRootWindow(x_->display), area.x, area.y,
                           static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  // A rectangle reaching off the screen is an X error, so no picture comes back and the caller
  // gets the image as constructed.
  if (!shot) return image;
  image.width = area.width;
  image.height = area.height;
  image.rgba.resize(static_cast<size_t>(area.width) * area.height * 4);
  uint8_t* out = image.rgba.data();
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      *out++ = channel(p, shot->red_mask);
      *out++ = channel(p, shot->green_mask);
      *out++ = channel(p, shot->blue_mask);
      *out++ = 255;
    }
  }
  XDestroyImage(shot);
  return image;
}

void XvfbScreen::tap(int x, int y) {
  Display* d = x_->display;
  // The button events carry no position; they land where the pointer is, so the move comes first.
  XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  // Sends the events without waiting for the program to handle them; the caller has to watch for
  // the effect.
  XFlush(d);
}

bool XvfbScreen::pressKey(const std::string& keysymName) {
  Display* d = x_->display;
  const KeySym sym = XStringToKeysym(keysymName.c_str());
  // An unknown name and a symbol on no key both end as code 0. Only the key itself is pressed,
  // without Shift, so a shifted symbol arrives as its key's plain one.
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (code == 0) return false;
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
  return true;
}

}  // namespace playthrough
