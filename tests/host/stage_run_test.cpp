// `kestor --stage S-T`: a seeded stage battle from the command line, reproducible to the save byte.
#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/Files.h"
#include "engine/testing/PipedChild.h"
#include "engine/testing/TempDir.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {

using engine::testing::readFile;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class StageRunTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    // What the player states made and handed out is let go here, as a frame's end would.
    engine::AutoreleasePool::instance().drain();
    engine::Files::instance().setWritablePath("");
  }

  RunResult kestor(std::vector<std::string> args) const {
    args.insert(args.begin(), KESTOR_BINARY);
    args.insert(args.end(), {"--time-server", "http://127.0.0.1:1/"});
    const std::string errFile = dir.file("stderr.txt");
    engine::testing::PipedChild game;
    RunResult run;
    EXPECT_TRUE(game.start(args, errFile));
    // Far more than a run needs, also in the sanitizer build; a run still going then has hung.
    const std::optional<int> exit = game.waitForExit(std::chrono::minutes(5));
    EXPECT_TRUE(exit.has_value()) << "still running after 5 minutes";
    run.exitCode = exit.value_or(-1);
    run.out = game.output();
    run.err = readFile(errFile);
    return run;
  }

  RunResult stageRun(const std::string& dataDir) const {
    return kestor({"--headless", "--stage", "1-1", "--seed", "5", "--seconds", "300", "--data-dir", dataDir});
  }

  engine::testing::TempDir dir;
};

TEST_F(StageRunTest, SameSeedTwiceWritesTheSameSavesWithWavesClearedAndGoldEarned) {
  const std::string first = dir.file("first");
  const std::string second = dir.file("second");
  const RunResult a = stageRun(first);
  const RunResult b = stageRun(second);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  for (const char* slot : {"/kestor_saveData.sav", "/kestor_tempData.sav"}) {
    const std::string save = readFile(first + slot);
    EXPECT_FALSE(save.empty()) << slot;
    EXPECT_TRUE(save == readFile(second + slot)) << slot << " differs";
  }

  // Five status lines, one a game minute, and the closing one; all on the main screen.
  size_t lines = 0;
  for (size_t at = a.out.find('\n'); at != std::string::npos; at = a.out.find('\n', at + 1)) ++lines;
  EXPECT_EQ(lines, 6u) << a.out;
  EXPECT_EQ(a.out.rfind("[1 min] scene BattleScene, stage 1-", 0), 0u) << a.out;

  const double newGameGold = UserData::getInstance()->getGold();
  UserData::releaseInstance();
  engine::Files::instance().setWritablePath(first);
  const UserData* saved = UserData::getInstance();
  EXPECT_GT(saved->wavesCleared, 0);
  EXPECT_GT(saved->stageClearWaves[0], 0);
  EXPECT_GT(saved->getGold(), newGameGold);
}

// Drawing is no part of the simulation: a picture at the end or another window size plays the same
// seeded stage to the same save bytes as the plain headless run.
TEST_F(StageRunTest, AScreenshotOrAnotherWindowSizeWritesTheSameSaves) {
  const std::vector<std::string> stage = {"--stage", "3-2", "--seed", "7", "--seconds", "60"};
  const struct {
    const char* name;
    std::vector<std::string> args;
  } runs[] = {
      {"headless", {"--headless"}},
      {"screenshot", {"--screenshot", dir.file("shot.png")}},
      {"window size", {"--headless", "--size", "480x800"}},
  };
  std::string firstSaves;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string data = dir.file(std::string("data-") + r.name);
    std::vector<std::string> args = r.args;
    args.insert(args.end(), stage.begin(), stage.end());
    args.insert(args.end(), {"--data-dir", data});
    const RunResult run = kestor(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string saves = readFile(data + "/kestor_saveData.sav") + readFile(data + "/kestor_tempData.sav");
    ASSERT_FALSE(saves.empty());
    if (firstSaves.empty()) {
      firstSaves = saves;
    } else {
      EXPECT_TRUE(saves == firstSaves) << "the saves differ from the plain headless run's";
    }
  }
  EXPECT_FALSE(readFile(dir.file("shot.png")).empty());
}

TEST_F(StageRunTest, AStageOutsideTheTablesIsRefused) {
  const struct {
    const char* stage;
    const char* message;
  } cases[] = {
      {"15-1", "kestor: there is no stage 15-1: the states go from 1 to 14\n"},
      {"1-6", "kestor: there is no stage 1-6: state 1 has stages 1 to 5\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = kestor({"--headless", "--stage", c.stage, "--seconds", "1", "--data-dir", dir.file("data")});
    EXPECT_EQ(run.exitCode, 2) << c.stage;
    EXPECT_EQ(run.err, c.message);
  }
  for (const char* malformed : {"0-1", "1-0", "1", "a-b", "1-2-3"}) {
    const RunResult run = kestor({"--headless", "--stage", malformed, "--data-dir", dir.file("data")});
    EXPECT_EQ(run.exitCode, 2) << malformed;
    EXPECT_EQ(run.err.rfind("kestor: bad value for --stage", 0), 0u) << run.err;
  }
}

}  // namespace
