#include "engine/sdl/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/director/View.h"
#include "engine/platform/Device.h"
#include "engine/sdl/FrameFingerprint.h"
#include "engine/sdl/FrameMeter.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputMapper.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextInputFeeder.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// One run of the application in a window.
class WindowSession {
 public:
  WindowSession(Application& app, const WindowLoopOptions& options, SdlWindow& window)
      : app_(app),
        options_(options),
        window_(window),
        director_(Director::getInstance()),
        input_(*director_->getEventDispatcher()),
        pacer_(options.dt),
        run_(options) {}

  int run();

 private:
  void adoptView();
  void handle(const SDL_Event& e);
  void handleWindowEvent(Uint8 event);
  void enterBackground();
  void enterForeground();
  void runFrames(int due);
  void followKeepScreenOn();

  Application& app_;
  const WindowLoopOptions& options_;
  SdlWindow& window_;
  Director* director_;
  InputMapper input_;
  TextInputFeeder typing_;
  FramePacer pacer_;
  FrameRun run_;
  FrameFingerprint shown_;  // what the screen shows
  bool ended_ = false;
  bool background_ = false;
  bool drawThisFrame_ = false;
  bool drawn_ = false;
  bool held_ = false;  // the frame due was the one on the screen
  int screenSaverOff_ = -1;  // as last told to SDL; -1 before the first time
};

// The start-up code may have made its view at another size than the window's: the window follows,
// and the view then takes the size the window really got.
void WindowSession::adoptView() {
  View* view = director_->getView();
  if (!view) return;
  if (view->getFrameSize() != window_.pixelSize()) {
    window_.setSize(options_.fitToDisplay ? SdlWindow::fitToDisplay(view->getFrameSize()) : view->getFrameSize());
  }
  view->setFrameSize(window_.pixelSize());
  window_.setTitle(view->getName());
}

void WindowSession::enterBackground() {
  if (background_) return;
  background_ = true;
  input_.cancelAll();
  app_.applicationDidEnterBackground();
  director_->flushSettings();
}

void WindowSession::enterForeground() {
  if (!background_) return;
  background_ = false;
  app_.applicationWillEnterForeground();
}

void WindowSession::handleWindowEvent(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      enterBackground();
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      shown_.forget();
      enterForeground();
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      shown_.forget();
      if (View* view = director_->getView()) view->setFrameSize(window_.pixelSize());
      return;
    case SDL_WINDOWEVENT_EXPOSED:  // what the window showed may be gone: it is drawn again
      shown_.forget();
      return;
    default:  // focus alone changes nothing: the idle game keeps running
      return;
  }
}

void WindowSession::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (!ended_) director_->end();
      return;
    case SDL_WINDOWEVENT:
      // Only this window's: another may be going away (an offscreen canvas, a closed window).
      if (e.window.windowID == window_.id()) handleWindowEvent(e.window.event);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_.renderer().targetsLost();
      shown_.forget();
      return;
    default:
      if (typing_.feed(e)) return;
      if (const View* view = director_->getView()) input_.handle(e, *view, window_.windowSize());
      return;
  }
}

// The game asks to keep the screen on through Device; on the desktop that is the screen saver.
void WindowSession::followKeepScreenOn() {
  const int off = Device::isKeepScreenOn() ? 1 : 0;
  if (off == screenSaverOff_) return;
  screenSaverOff_ = off;
  if (off) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void WindowSession::runFrames(int due) {
  const int64_t n = run_.limit() >= 0 ? std::min<int64_t>(due, run_.limit() - run_.framesRun()) : due;
  drawn_ = held_ = false;
  for (int64_t i = 0; i < n && !ended_ && director_->isAnimating(); ++i) {
    // Of steps that catch up, only the last is drawn.
    drawThisFrame_ = i == n - 1;
    run_.step();
  }
  followKeepScreenOn();
  if (drawn_) window_.present();
  if ((drawn_ || held_) && options_.meter) options_.meter->frameDrawn(FrameMeter::wallSeconds(), FrameMeter::processCpuSeconds());
}

int WindowSession::run() {
  director_->setExitHandler([this] { ended_ = true; });
  director_->setFrameDrawer([this] {
    if (!drawThisFrame_) return;
    // A frame the same as the one on the screen is neither drawn nor presented: the screen keeps it.
    const Size out = window_.pixelSize();
    if (shown_.unchanged(*director_, static_cast<int>(out.width), static_cast<int>(out.height))) {
      held_ = true;
      return;
    }
    window_.renderer().drawFrame(*director_);
    drawn_ = true;
  });

  app_.initGLContextAttrs();
  const bool launched = app_.applicationDidFinishLaunching();
  if (launched) {
    adoptView();
    window_.show();
    if (options_.meter) options_.meter->start(FrameMeter::wallSeconds(), FrameMeter::processCpuSeconds());
    pacer_.restart(seconds(Clock::now()));
    while (!ended_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      if (ended_ || run_.finished()) break;
      if (!director_->isAnimating()) {
        // Stopped (in the background): no frames, but window events still come.
        if (options_.realtime) SDL_WaitEventTimeout(nullptr, 100);
        pacer_.restart(seconds(Clock::now()));
        continue;
      }
      if (director_->consumeClockRestart()) pacer_.restart(seconds(Clock::now()));
      const int due = options_.realtime ? pacer_.take(seconds(Clock::now())) : 1;
      if (due == 0) {
        std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(pacer_.nextDue()))));
        continue;
      }
      runFrames(due);
    }
    if (!ended_) director_->end();
  }
  // Nothing of this session may be called once it is gone.
  director_->setFrameDrawer(nullptr);
  director_->setExitHandler([] {});
  return launched ? 0 : 1;
}

}  // namespace

LoopWindow::LoopWindow() = default;
LoopWindow::~LoopWindow() = default;

bool displayNamed() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Video is started here only: a second start after a first one had stopped could land on another
// driver than the one checked (SDL falls back on offscreen when the display does not answer).
std::unique_ptr<LoopWindow> openLoopWindow(const WindowLoopOptions& options, bool mustShow, std::string& why) {
  auto loop = std::make_unique<LoopWindow>();
  loop->video = SdlVideo::start(nullptr, why);
  if (!loop->video) return nullptr;
  if (mustShow && !loop->video->showsWindows()) {
    why = "video started on the \"" + loop->video->driver() + "\" driver, which shows no windows";
    return nullptr;
  }
  const Size asked = View::getDefaultFrameSize();
  loop->window = SdlWindow::open(options.fitToDisplay ? SdlWindow::fitToDisplay(asked) : asked, options.realtime, why);
  if (!loop->window) return nullptr;
  return loop;
}

int runWindowed(Application& app, const WindowLoopOptions& options, LoopWindow& loop) {
  SdlWindow& window = *loop.window;
  View::setDefaultFrameSize(window.pixelSize());
  // A window plays its sounds through the mixer; the recorder comes back when the window goes, so
  // that the mixer closes while SDL is still up.
  Audio::setInstance(std::make_unique<SdlAudio>());
  const int status = WindowSession(app, options, window).run();
  Audio::setInstance(nullptr);
  return status;
}

}  // namespace engine
