// The window loop on SDL's offscreen video driver, frames back to back: launch with the window's
// frame size, the background and foreground hooks, input, and the ways it ends.
#include <SDL2/SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/io/Settings.h"
#include "engine/platform/Device.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"

namespace engine::testing {
using engine::testing::readFile;

namespace {

class RecordingApp : public Application {
 public:
  std::vector<std::string> log;
  Size launchFrameSize;

  bool applicationDidFinishLaunching() override {
    Director* d = Director::getInstance();
    d->setView(View::create("Window test"));
    launchFrameSize = d->getView()->getFrameSize();
    d->getView()->setDesignResolutionSize(160, 240, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(30, 60, 90, 255));
    scene->addChild(layer);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      log.push_back("touch " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
      return true;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    d->runWithScene(scene);
    log.push_back("launch");
    return true;
  }
  void applicationDidEnterBackground() override {
    log.push_back("background");
    Director::getInstance()->stopAnimation();
    Settings::instance().setInt("backgrounded", 1);
  }
  void applicationWillEnterForeground() override {
    const bool written = readFile(Settings::instance().getFilePath()).find("backgrounded") != std::string::npos;
    log.push_back(written ? "foreground, settings written" : "foreground");
    Director::getInstance()->startAnimation();
  }
};

// The loop's window, found by the title the application gave its view.
Uint32 loopWindow() {
  for (Uint32 id = 1; id < 1000; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::string(SDL_GetWindowTitle(w)) == "Window test") return id;
  }
  ADD_FAILURE() << "no window";
  return 0;
}

void pushWindowEvent(Uint8 event, Uint32 window = loopWindow()) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = window;
  SDL_PushEvent(&e);
}

void pushEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

class WindowLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    View::setDefaultFrameSize(Size(320, 480));
    options.realtime = false;
    options.fitToDisplay = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    View::setDefaultFrameSize(Size(640, 1136));
  }
  // Runs the loop, calling atFrame(n) after each frame n (from 1).
  int run(std::function<void(int)> atFrame) {
    options.afterFrame = [&] { atFrame(++framesRun); };
    return runIn(app);
  }
  // The window on the offscreen driver, which these tests accept as one.
  int runIn(Application& application) {
    std::string why;
    const auto loop = openLoopWindow(options, false, why);
    if (!loop) {
      ADD_FAILURE() << "no window: " << why;
      return -1;
    }
    window = loop.get();
    const int status = runWindowed(application, options, *loop);
    window = nullptr;
    return status;
  }
  // The SDL calls the loop's renderer has made to draw.
  long drawCalls() const { return window->window->renderer().batch().callsMade(); }

  RecordingApp app;
  WindowLoopOptions options;
  LoopWindow* window = nullptr;  // while the loop runs
  int framesRun = 0;
};

TEST_F(WindowLoopTest, StartUpSeesTheWindowsFrameSizeAndTheLimitEndsTheRun) {
  options.frames = 5;
  EXPECT_EQ(run([](int) {}), 0);
  EXPECT_EQ(app.launchFrameSize, Size(320, 480));
  EXPECT_EQ(framesRun, 5);
  EXPECT_TRUE(director()->isEnding());
}

// A frame that would draw what the window shows is not drawn again, unless the window was exposed.
TEST_F(WindowLoopTest, AStillSceneIsDrawnOnlyWhenItChangesOrTheWindowWasExposed) {
  options.frames = 9;
  std::vector<long> calls;
  run([&](int frame) {
    calls.push_back(drawCalls());
    if (frame == 3) Director::getInstance()->getRunningScene()->getChildren().front()->setOpacity(128);
    if (frame == 6) pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  });
  ASSERT_EQ(calls.size(), 9u);
  // Frame 1 draws; 2 and 3 are the same; 4 shows the new opacity; 7 is drawn after the expose.
  std::vector<bool> drawn;
  for (size_t i = 0; i < calls.size(); ++i) drawn.push_back(calls[i] > (i ? calls[i - 1] : 0));
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, false, true, false, false, true, false, false}));
}

TEST_F(WindowLoopTest, MinimisedAndRestoredCallTheHooksFocusAloneDoesNot) {
  options.frames = 20;
  const int rc = run([](int frame) {
    if (frame == 2) {
      pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      pushWindowEvent(SDL_WINDOWEVENT_HIDDEN, loopWindow() + 100);  // another window's
    }
    if (frame == 3) {
      pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);  // said twice, heard once
      pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    }
    if (frame == 4) pushEvent(SDL_QUIT);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground, settings written"}));
  EXPECT_EQ(framesRun, 4) << "closing the window ends the run before the next frame";
  EXPECT_TRUE(director()->isEnding());
}

TEST_F(WindowLoopTest, MouseReachesListenersInDesignPoints) {
  options.frames = 3;
  run([](int frame) {
    if (frame != 1) return;
    // The 160 x 240 design fills the 320 x 480 window at twice its size.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 400;
    SDL_PushEvent(&e);
  });
  EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "touch 20,40"}));
}

TEST_F(WindowLoopTest, StopRequestEndsWithTheSettingsFlushed) {
  std::atomic<bool> stop{false};
  options.stopRequested = &stop;
  EXPECT_EQ(run([&](int frame) {
              if (frame == 2) {
                Settings::instance().setInt("late", 7);
                stop = true;
              }
            }),
            0);
  EXPECT_EQ(framesRun, 2);
  EXPECT_NE(readFile(Settings::instance().getFilePath()).find("late"), std::string::npos);
  EXPECT_FALSE(Settings::instance().hasPendingChanges());
}

TEST_F(WindowLoopTest, KeepingTheScreenOnHoldsOffTheScreenSaver) {
  options.frames = 3;
  std::vector<bool> saverOn;
  Device::setKeepScreenOn(false);
  run([&](int frame) {
    if (frame > 1) saverOn.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
    if (frame == 2) Device::setKeepScreenOn(true);
  });
  Device::setKeepScreenOn(false);
  EXPECT_EQ(saverOn, (std::vector<bool>{true, false}));
}

// Only a window a person sees will do for the game: SDL's fallback drivers show none.
TEST_F(WindowLoopTest, AWindowThatMustShowIsRefusedOnADriverWithoutWindows) {
  std::string why;
  EXPECT_EQ(openLoopWindow(options, true, why), nullptr);
  EXPECT_EQ(why, "video started on the \"offscreen\" driver, which shows no windows");
  const auto loop = openLoopWindow(options, false, why);
  ASSERT_NE(loop, nullptr) << why;
  EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "offscreen");
}

TEST_F(WindowLoopTest, LaunchFailureIsExitCodeOne) {
  struct FailingApp : RecordingApp {
    bool applicationDidFinishLaunching() override { return false; }
  } failing;
  options.frames = 3;
  EXPECT_EQ(runIn(failing), 1);
}

// A window plays through the mixer while it runs; afterwards sounds are recorded again.
TEST_F(WindowLoopTest, TheWindowsSoundsGoToTheMixerWhileItRuns) {
  struct SoundApp : RecordingApp {
    bool mixer = false;
    bool applicationDidFinishLaunching() override {
      mixer = dynamic_cast<SdlAudio*>(&Audio::instance()) != nullptr;
      return RecordingApp::applicationDidFinishLaunching();
    }
  } sounding;
  options.frames = 2;
  EXPECT_EQ(runIn(sounding), 0);
  EXPECT_TRUE(sounding.mixer);
  EXPECT_NE(dynamic_cast<HeadlessAudio*>(&Audio::instance()), nullptr);
}

}  // namespace
}  // namespace engine::testing
