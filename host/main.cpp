// kestor: the desktop host of the game.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "Options.h"
#include "ShowcaseApp.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

void configureFiles(const host::Options& options) {
  auto& files = engine::Files::instance();
  if (!options.assetsDir.empty()) {
    files.setSearchPaths({options.assetsDir});
  } else {
    files.setSearchPaths({KESTOR_BUILD_ASSETS});
  }
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    files.setWritablePath(options.dataDir);
  }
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
  configureFiles(*options);
  engine::Settings::instance().load();
  if (options->seed) {
    // Both generators, so that a seeded run plays the same whatever the game seeds itself with.
    engine::Random::seed(*options->seed);
    engine::CRandom::pinSeed(*options->seed);
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  host::ShowcaseApp app;
  engine::HeadlessLoopOptions loop;
  loop.frames = options->frames;
  loop.seconds = options->seconds;
  loop.realtime = options->frames < 0 && options->seconds < 0;
  loop.stopRequested = &stopRequested;
  return engine::runHeadless(app, loop);
}
