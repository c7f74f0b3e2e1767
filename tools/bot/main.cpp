// kestor-bot: plays the game headless from a new game and reports, per stage, the simulated time it
// took to clear, the gold and the roster's levels, and where the play stalled.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BotOptions.h"
#include "BotPlayer.h"
#include "RosterReport.h"
#include "SoakChecks.h"
#include "StageClock.h"
#include "app/GameApp.h"
#include "app/MasterDataCheck.h"
#include "engine/director/Director.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/player/Records.h"

namespace {

// Where the simulated device clock starts: 2026-01-01 00:00:00 UTC, as a seeded `kestor` run.
constexpr int64_t kStartTime = 1767225600;
// A soak sample waits this long into a new stage, for its battle screen to stand.
constexpr double kSoakDelaySeconds = 10;

// Refreshes the figures that tick() copies into a closing record, so it has to run before tick().
// A minimum of 0 means none found yet, which lets the first unit set it; an empty roster leaves
// all the levels at 0. Levels 3, 5 and 10 give 3, 10 and a mean of 6.
void noteRoster(bot::StageClock& clock, const UserData& user) {
  clock.gold = user.getGold();
  clock.units = static_cast<int>(user.unitList.size());
  clock.minLevel = 0;
  clock.maxLevel = 0;
  double sum = 0;
  for (const UnitDataInfo& unit : user.unitList) {
    if (clock.minLevel == 0 || unit.level < clock.minLevel) clock.minLevel = unit.level;
    if (unit.level > clock.maxLevel) clock.maxLevel = unit.level;
    sum += unit.level;
  }
  clock.meanLevel = user.unitList.empty() ? 0 : sum / static_cast<double>(user.unitList.size());
}

}  // namespace

// Exit status 0 is for help or a run that met its goal, 2 for bad options, and 1 for a failed
// setup, a soak problem, a stall or a target state not reached. The reports are printed before the
// run is judged, so a failed run still shows its tables.
int main(int argc, char** argv) {
  std::string error;
  const auto options = bot::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kestor-bot: %s\n%s", error.c_str(), bot::usageText());
    return 2;
  }
  if (options->help) {
    std::fputs(bot::usageText(), stdout);
    return 0;
  }

  std::string dataDir = options->dataDir;
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestor-bot-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string; afterwards
    // it holds the name of the folder made.
    if (!mkdtemp(pattern.data())) {
      std::perror("kestor-bot: cannot make a data folder");
      return 1;
    }
    dataDir = pattern;
  }
  auto& files = engine::Files::instance();
  std::vector<std::string> searchPaths = {KESTOR_BUILD_ASSETS, KESTOR_GENERATED_ASSETS};
  if (!options->assetsDir.empty()) searchPaths.insert(searchPaths.begin(), options->assetsDir);
  files.setSearchPaths(searchPaths);
  files.setWritablePath(dataDir);
  engine::Settings::instance().load();
  // An empty text means the master data passed. The search paths and the writable folder are set
  // before this, as the engine's file access is configured through them.
  if (const std::string damaged = masterDataProblem(*DataManager::getInstance()); !damaged.empty()) {
    std::fprintf(stderr, "kestor-bot: %s\n", damaged.c_str());
    return 1;
  }
  // The random generators and the clock are pinned before the app is constructed, so its start-up
  // already runs on them. The nanosecond clock takes the seed as well, so runs with different
  // seeds differ there too.
  engine::Random::seed(options->seed);
  engine::CRandom::pinSeed(options->seed);
  engine::Clock::setFixedTime(kStartTime);
  engine::Clock::setFixedNanoseconds(static_cast<int64_t>(options->seed));

  bot::StageClock clock;
  bot::BotPlayer player(clock);
  bot::SoakChecks soak;
  // A negative time means no soak sample is due.
  double soakDueAt = -1;
  std::atomic<bool> stop{false};
  bool stalled = false;
  bool reached = false;
  double now = 0;
  int64_t reportedMinute = 0;

  GameApp app;
  engine::HeadlessLoopOptions loop;
  loop.dt = 1.f / static_cast<float>(options->frameRate);
  loop.seconds = options->minutes * 60.0;
  loop.stopRequested = &stop;
  // The callback holds references to the locals above, which stay alive because the loop runs
  // inside this function. It does the bot's work and ends the run through the stop flag.
  loop.afterFrame = [&] {
    const auto frame = static_cast<int64_t>(engine::Director::getInstance()->getTotalFrames());
    // Only whole simulated seconds go on: at 30 frames a second, frames 30, 60 and 90 do and those
    // between return here. The device clock therefore moves by one second per pass.
    if (frame % options->frameRate != 0) return;
    engine::Clock::advance(1);
    now = static_cast<double>(frame / options->frameRate);
    player.act();
    const UserData* user = UserData::getInstance();
    noteRoster(clock, *user);
    // tick() overwrites the clock's stage, so the old values are kept to tell whether it changed.
    const int stageBefore = clock.stage;
    const int stateBefore = clock.state;
    clock.tick(now, user->currentState, user->currentStage);
    // A further change before the sample is taken moves it on: changes at seconds 100 and 105 give
    // one sample at 115, not one at 110.
    if (options->soak && (clock.stage != stageBefore || clock.state != stateBefore)) soakDueAt = now + kSoakDelaySeconds;
    if (soakDueAt >= 0 && now >= soakDueAt) {
      soak.sample(clock.state, clock.stage, user->unitList.size());
      soakDueAt = -1;
    }
    // This has to follow tick(), which sets the best wave to 0 on a new stage; before it, the new
    // stage's wave would be credited to the old one and then lost.
    clock.noteWave(user->currentWave);
    // A target of 0 means none was set, and the run then goes on until its time is up or it
    // stalls.
    if (options->untilState > 0 && user->currentState >= options->untilState) {
      reached = true;
      stop = true;
    }
    // The start time moves with each new stage, so the limit holds for a single stage and not for
    // the whole run.
    if (now - clock.startedAt > options->stallMinutes * 60.0) {
      stalled = true;
      stop = true;
    }
    // The value kept is a count of ten-minute blocks, not minutes: second 599 is block 0, 600 is
    // block 1 and 1200 is block 2, so one line is printed as each block begins.
    if (options->progress && static_cast<int64_t>(now) / 600 > reportedMinute) {
      reportedMinute = static_cast<int64_t>(now) / 600;
      std::printf("[%lld min] stage %d-%d, gold %.0f, %zu units\n", static_cast<long long>(now / 60),
                  user->currentState, user->currentStage, user->getGold(), user->unitList.size());
      // Output to a pipe or file is buffered, and without the flush the progress would show up
      // late.
      std::fflush(stdout);
    }
  };
  const int code = engine::runHeadless(app, loop);
  if (code != 0) {
    std::fprintf(stderr, "kestor-bot: the game did not start\n");
    return 1;
  }

  std::printf("%s", bot::formatReport(clock, now, reached).c_str());
  std::printf("played %.0f simulated minutes: %lld level-ups, %lld quest rewards, %lld boxes, %lld units added, "
              "%lld fielded, %lld best-equip rounds, %lld class changes, %lld skills learned, %lld cast, %lld orb exchanges\n",
              now / 60, static_cast<long long>(player.levelUps()), static_cast<long long>(player.questsClaimed()),
              static_cast<long long>(player.boxesOpened()), static_cast<long long>(player.unitsAdded()),
              static_cast<long long>(player.unitsFielded()), static_cast<long long>(player.equipRounds()),
              static_cast<long long>(player.classChanges()), static_cast<long long>(player.skillsLearned()),
              static_cast<long long>(player.skillsCast()),               static_cast<long long>(player.exchanges()));
  std::printf("%s", bot::formatRoster(*UserData::getInstance()).c_str());
  if (options->soak) std::printf("%s", soak.report().c_str());
  // Only the temporary folder made above is removed; a folder named in the options keeps its
  // files.
  if (options->dataDir.empty()) std::filesystem::remove_all(dataDir);
  // Soak problems decide the status first. Their text is already in the soak report, so nothing
  // more is printed here.
  if (!soak.problems().empty()) return 1;
  if (stalled) {
    std::printf("stalled: stage %d-%d took more than %.0f simulated minutes\n", clock.state, clock.stage,
                options->stallMinutes);
    return 1;
  }
  // Running out of time fails the run only when a target state was set; without one, playing all
  // the minutes is success.
  if (options->untilState > 0 && !reached) {
    std::printf("state %d not reached within %.0f simulated minutes\n", options->untilState, options->minutes);
    return 1;
  }
  return 0;
}
