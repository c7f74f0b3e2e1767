// kestor: the desktop host of the game.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "DataDirectoryClaim.h"
#include "DesktopHost.h"
#include "Options.h"
#include "StatusLine.h"
#include "app/GameApp.h"
#include "app/MasterDataCheck.h"
#include "engine/director/Director.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/director/View.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/sdl/FrameMeter.h"
#include "engine/sdl/ScreenshotRun.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "frontend/StateMapLayer.h"
#include "frontend/TitleScene.h"
#include "model/data/DataManager.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/server/ServerConfig.h"

namespace {

std::atomic<bool> stopRequested{false};

// Where a seeded run's device clock starts: 2026-01-01 00:00:00 UTC.
constexpr int64_t kSeededStartTime = 1767225600;

void onSignal(int) { stopRequested = true; }

// The command line wins over the environment; an unusable variable is named, not silently lost.
void configureServers(const host::Options& options) {
  ServerConfig& servers = ServerConfig::instance();
  if (!servers.ignoredEnvironment().empty()) {
    std::fprintf(stderr, "kestor: ignoring %s: not an http or https address\n", servers.ignoredEnvironment().c_str());
  }
  if (!options.timeServer.empty()) servers.setTimeServer(options.timeServer);
  if (!options.gameServer.empty()) servers.setGameServer(options.gameServer);
}

void configureFiles(const host::Options& options) {
  auto& files = engine::Files::instance();
  // Real assets first, then the generated placeholder art for whatever they lack.
  const std::string assets = options.assetsDir.empty() ? KESTOR_BUILD_ASSETS : options.assetsDir;
  files.setSearchPaths({assets, KESTOR_GENERATED_ASSETS});
  if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
}

// The data directory's default, or why there is none.
bool chooseDataDirectory(const host::Options& options) {
  if (!options.dataDir.empty()) return true;
  const std::optional<std::string> dir = engine::Files::defaultDataDirectory();
  if (!dir) {
    std::fprintf(stderr,
                 "kestor: no data directory: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
                 "name one with --data-dir\n");
    return false;
  }
  engine::Files::instance().setWritablePath(*dir);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = host::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kestor: %s\n%s", error.c_str(), host::usageText());
    return 2;
  }
  if (options->help) {
    std::fputs(host::usageText(), stdout);
    return 0;
  }
  if (!options->assetsDir.empty() && !std::filesystem::is_directory(options->assetsDir)) {
    std::fprintf(stderr, "kestor: bad value for --assets: '%s' is no directory\n%s", options->assetsDir.c_str(),
                 host::usageText());
    return 2;
  }
  if (options->stageState > 0) {
    const auto stages = StateMapTables::getStageCountByState(options->stageState);
    if (options->stageState > StateMapLayer::LAST_STATE) {
      std::fprintf(stderr, "kestor: there is no stage %d-%d: the states go from 1 to %d\n", options->stageState,
                   options->stageNumber, StateMapLayer::LAST_STATE);
      return 2;
    }
    if (options->stageNumber > static_cast<int>(stages.size())) {
      std::fprintf(stderr, "kestor: there is no stage %d-%d: state %d has stages 1 to %zu\n", options->stageState,
                   options->stageNumber, options->stageState, stages.size());
      return 2;
    }
    GameApp::setStartStage(options->stageState, options->stageNumber);
  }
  configureFiles(*options);
  configureServers(*options);
  if (!chooseDataDirectory(*options)) return 1;
  // Held until the process ends: one game per data directory.
  std::string problem;
  const auto dataDirectory = host::claimDataDirectory(problem);
  if (!dataDirectory) {
    std::fprintf(stderr, "kestor: %s\n", problem.c_str());
    return 1;
  }
  engine::Settings::instance().load();
  // Before anything reads or writes a save: damaged master data would play empty waves and save
  // the progress they give.
  if (const std::string damaged = masterDataProblem(*DataManager::getInstance()); !damaged.empty()) {
    std::fprintf(stderr, "kestor: %s\n", damaged.c_str());
    return 1;
  }
  if (options->seed) {
    // Both generators, so that a seeded run plays the same whatever the game seeds itself with.
    engine::Random::seed(*options->seed);
    engine::CRandom::pinSeed(*options->seed);
    // The device clock too, so that the stamps a save holds come out the same: a fixed start that
    // moves with the game's own time.
    engine::Clock::setFixedTime(kSeededStartTime);
    engine::Clock::setFixedNanoseconds(static_cast<int64_t>(*options->seed));
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // The window's frame size, and the view's wherever it runs: the start-up code picks its design
  // resolution from it as it would from a phone's screen.
  const bool sizeGiven = options->width > 0 && options->height > 0;
  if (sizeGiven) {
    engine::View::setDefaultFrameSize(engine::Size(static_cast<float>(options->width), static_cast<float>(options->height)));
  }

  NativeUtils::setHostBridge(std::make_unique<host::DesktopHost>());
  TitleScene::setMoreGamesLink(host::config::STORE_SEARCH_URL);
  GameApp app;
  // What is simulated, the same in every way of running: the frames, the stop from a signal, and
  // a seeded run's device clock moving on with the game's own time.
  engine::RunLoopOptions run;
  run.frames = options->frames;
  run.seconds = options->seconds;
  run.stopRequested = &stopRequested;
  if (options->seed) {
    run.afterFrame = [] {
      if (engine::Director::getInstance()->getTotalFrames() % 60 == 0) engine::Clock::advance(1);
    };
  }
  if (!options->screenshot.empty()) {
    engine::ScreenshotOptions shot;
    static_cast<engine::RunLoopOptions&>(shot) = run;
    shot.path = options->screenshot;
    return engine::runScreenshot(app, shot);
  }
  // The status line, with what --fps adds.
  engine::FrameMeter meter;
  const bool fps = options->fps;
  const auto report = [&meter, fps] {
    const std::string rate = fps ? host::frameRateText(meter.reading(engine::FrameMeter::wallSeconds())) : "";
    std::printf("%s%s\n", host::statusLine().c_str(), rate.c_str());
    std::fflush(stdout);
  };
  if (!options->headless && engine::displayNamed()) {
    engine::WindowLoopOptions window;
    static_cast<engine::RunLoopOptions&>(window) = run;
    window.fitToDisplay = !sizeGiven;
    std::string why;
    if (auto loop = engine::openLoopWindow(window, true, why)) {
      if (!fps) return engine::runWindowed(app, window, *loop);
      // Asked for the frame rate, a window reports as a headless run does.
      window.meter = &meter;
      window.afterFrame = [simulated = run.afterFrame, &report] {
        if (simulated) simulated();
        if (engine::Director::getInstance()->getTotalFrames() % 3600 == 0) report();
      };
      const int code = engine::runWindowed(app, window, *loop);
      if (options->seconds >= 0) report();
      return code;
    }
    // Never a window nobody sees: the game goes on headless, and says so.
    std::fprintf(stderr, "kestor: no window: %s; running headless\n", why.c_str());
  }
  engine::HeadlessLoopOptions loop;
  static_cast<engine::RunLoopOptions&>(loop) = run;
  loop.realtime = options->frames < 0 && options->seconds < 0;
  // A headless run also reports once a game minute, so whoever watches it sees it play, and a run
  // of given seconds once more at its end.
  loop.afterFrame = [simulated = run.afterFrame, &report] {
    if (simulated) simulated();
    if (engine::Director::getInstance()->getTotalFrames() % 3600 == 0) report();
  };
  const int code = engine::runHeadless(app, loop);
  if (options->seconds >= 0) report();
  return code;
}
