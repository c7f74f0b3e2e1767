// kill -9 in the middle of saving: a child process saves and is killed at a chosen step of its
// writes; whatever it left on disk must load, with the newest save whose slot 1 was in place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/io/DataDirectory.h"
#include "engine/io/Settings.h"
#include "userdata_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

// What a killed child reported and how it ended.
struct ChildRun {
  std::vector<int32_t> completed;  // gold of every save whose slot 1 was in place, in order
  bool killed = false;
};

class SaveKillTest : public userdata_test::UserDataTest {
 protected:
  void SetUp() override {
    UserDataTest::SetUp();
    DataManager::getInstance();  // built once here, so that every child inherits it
  }

  // Runs body in a child process. The child reports a save as complete through report(); it is
  // killed with SIGKILL just before the atomic-write step number killAt (counted from 1 over every
  // file it writes). Nothing of the child reaches the test process but what it left on disk.
  ChildRun runChild(int killAt, const std::function<void(const std::function<void(int32_t)>& report)>& body) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int out = fds[1];
      auto report = [out](int32_t gold) {
        if (write(out, &gold, sizeof gold) != sizeof gold) _exit(3);
      };
      int steps = 0;
      Files::setWriteErrorForTesting([&steps, killAt](Files::WriteStep, const std::string&) {
        if (++steps == killAt) raise(SIGKILL);
        return 0;
      });
      try {
        body(report);
      } catch (...) {
        _exit(4);
      }
      _exit(0);
    }
    close(fds[1]);
    ChildRun run;
    int32_t gold = 0;
    while (read(fds[0], &gold, sizeof gold) == sizeof gold) run.completed.push_back(gold);
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "child status " << status;
    return run;
  }

  // The next start's view of the data directory: the settings file as it is, a fresh player state.
  std::unique_ptr<UserData> restart(bool& ok) {
    engine::Settings::instance().load(dataDir());
    auto u = std::make_unique<UserData>();
    ok = u->loadGame();
    return u;
  }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The window that lost the newer save: a shorter slot 1 renamed into place and the process killed
// before its length reached the settings file.
TEST_F(SaveKillTest, AKillAfterAShorterSlot1KeepsIt) {
  {
    UserData u;
    u.unitList.resize(4, u.unitList[0]);
    u.setGold(200.0);
    ASSERT_TRUE(u.saveGame(2));
    ASSERT_TRUE(u.saveGame(1));
  }
  const int recorded = engine::Settings::instance().getInt(DataManager::KEY_SAVE_DATA_SIZE, -1);
  // Steps 1 to 4 write slot 1; step 5 opens the settings file's temporary.
  const ChildRun run = runChild(5, [&](const auto& report) {
    UserData u;
    u.unitList.resize(1);
    u.setGold(100.0);
    u.saveGame(1);
    report(-1);  // not reached
  });
  ASSERT_TRUE(run.killed);
  bool ok = false;
  auto back = restart(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(engine::Settings::instance().getInt(DataManager::KEY_SAVE_DATA_SIZE, -1), recorded);
  EXPECT_LT(static_cast<int>(slotBytes(1).size()), recorded);
  EXPECT_EQ(back->getGold(), 100.0);
  EXPECT_EQ(back->unitList.size(), 1u);
}

// A hundred kills at seeded steps of a save loop whose saves grow and shrink, with slot 2 written
// now and then: every start finds slot files that load, the newest complete save chosen, nothing
// set aside; the start-up clean-up leaves no temporary behind.
TEST_F(SaveKillTest, AHundredKillsDuringASaveLoopLoseNoCompleteSave) {
  std::mt19937 random(SEED);
  int32_t newest = 0;  // gold of the newest complete save; 0 before the first
  int kills = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    // About eight steps a save (slot, then settings): up to four saves a round.
    const int killAt = std::uniform_int_distribution<int>(1, 32)(random);
    const uint32_t shapeSeed = static_cast<uint32_t>(random());
    const ChildRun run = runChild(killAt, [&](const auto& report) {
      engine::Settings::instance().load(dataDir());
      UserData u;
      if (!u.loadGame()) u.setGold(0.0);
      std::mt19937 shape(shapeSeed);
      const std::string settingsFile = engine::Settings::instance().getFilePath();
      int32_t inProgress = 0;
      bool reported = true;
      // Once the settings file is being written after slot 1, slot 1 is in place.
      Files::WriteError kill = [&, steps = 0](Files::WriteStep, const std::string& path) mutable {
        if (path == settingsFile && !reported) {
          report(inProgress);
          reported = true;
        }
        if (++steps == killAt) raise(SIGKILL);
        return 0;
      };
      Files::setWriteErrorForTesting(kill);
      for (int i = 0; i < 8; ++i) {
        const auto units = std::uniform_int_distribution<size_t>(1, 32)(shape);
        u.unitList.resize(units, userdata_test::fullUnit(10001, 1, "Kai"));
        if (shape() % 3 == 0) u.saveGame(2);
        inProgress = static_cast<int32_t>(u.getGold()) + 1;
        u.setGold(inProgress);
        reported = false;
        if (!u.saveGame(1)) _exit(5);
        if (!reported) report(inProgress);
        reported = true;
      }
    });
    kills += run.killed ? 1 : 0;
    if (!run.completed.empty()) newest = run.completed.back();

    engine::removeInterruptedWrites(dataDir(), {"kestor_saveData.sav", "kestor_tempData.sav", "settings.json"});
    for (const std::string& name : entries()) {
      EXPECT_TRUE(name == "kestor_saveData.sav" || name == "kestor_tempData.sav" || name == "settings.json") << name;
    }
    bool ok = false;
    auto back = restart(ok);
    EXPECT_EQ(ok, newest > 0);
    EXPECT_EQ(back->getGold(), static_cast<double>(newest));
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(kills, 90) << "the seeded steps should mostly land inside the loop";
  EXPECT_GT(newest, 50);
}

}  // namespace
