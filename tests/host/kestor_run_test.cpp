// The built program run as a player would run it, against hostile data directories.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DataDirectoryClaim.h"
#include "HostilePeer.h"
#include "engine/io/Files.h"
#include "engine/testing/PipedChild.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::readFile;

struct Outcome {
  int exitCode = -1;
  std::string err;
};

// Far more than a run needs, also in the sanitizer build; a run still going then has hung.
constexpr auto kRunBound = std::chrono::minutes(5);

class KestorRunTest : public ::testing::Test {
 protected:
  std::string data() const { return dir.file("data"); }

  // A short headless run on the data directory; the time server is a closed port on this machine.
  // As an unprivileged user, when asked and this process is root: permissions then bind it.
  Outcome kestor(const std::string& dataDir, bool unprivileged = false) const {
    return run({"--data-dir", dataDir}, unprivileged);
  }

  // The same run with other arguments in place of the data directory's, and with the environment
  // changed as given (no value unsets the variable).
  Outcome run(const std::vector<std::string>& extra, bool unprivileged = false,
              const std::vector<std::pair<std::string, std::optional<std::string>>>& environment = {}) const {
    std::vector<std::string> args = {"--headless", "--seconds", "3", "--time-server", "http://127.0.0.1:1/",
                                     "--seed", "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    engine::testing::PipedChild game;
    start(game, args, unprivileged, environment);
    return finish(game);
  }

  // The program started with these arguments, in the test's directory (whatever a run makes
  // relative to its working directory stays there), its errors to a file.
  void start(engine::testing::PipedChild& game, const std::vector<std::string>& arguments, bool unprivileged = false,
             const std::vector<std::pair<std::string, std::optional<std::string>>>& environment = {}) const {
    engine::testing::PipedChild::Launch launch;
    launch.args = {KESTOR_BINARY};
    launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
    launch.errorFile = dir.file("stderr.txt");
    launch.workingDirectory = dir.path();
    launch.environment = environment;
    if (unprivileged && geteuid() == 0) launch.runAs = engine::testing::PipedChild::User{kNobody, kNobody};
    ASSERT_TRUE(game.start(launch));
  }

  // Waits for the started program to end.
  Outcome finish(engine::testing::PipedChild& game) const {
    Outcome outcome;
    const std::optional<int> exit = game.waitForExit(kRunBound);
    EXPECT_TRUE(exit.has_value()) << "still running after " << kRunBound.count() << " minutes";
    outcome.exitCode = exit.value_or(-1);
    outcome.err = readFile(dir.file("stderr.txt"));
    return outcome;
  }

  // Gives the data directory to the user an unprivileged run is made as.
  void handOver(const std::string& path) const {
    if (geteuid() != 0) return;
    chmod(dir.path().c_str(), 0755);
    for (const auto& e : fs::recursive_directory_iterator(path)) ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }

  static constexpr uid_t kNobody = 65534;
  engine::testing::TempDir dir;
};

TEST_F(KestorRunTest, ASecondGameOnTheSameDataDirectoryIsRefused) {
  // This test process stands for the first game: it holds the directory as kestor does.
  engine::Files::instance().setWritablePath(data());
  std::string error;
  auto first = host::claimDataDirectory(error);
  ASSERT_TRUE(first) << error;
  const Outcome refused = kestor(data());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "kestor: another kestor is already running with the data directory " + data() + "\n");
  EXPECT_FALSE(fs::exists(data() + "/kestor_saveData.sav")) << "nothing written by the second game";

  first.reset();
  engine::Files::instance().setWritablePath("");
  const Outcome alone = kestor(data());
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_TRUE(fs::exists(data() + "/kestor_saveData.sav"));
}

TEST_F(KestorRunTest, AFileWhereTheDataDirectoryShouldBeIsNamed) {
  std::ofstream(data()) << "not a directory";
  const Outcome run = kestor(data());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "kestor: the data directory " + data() + " is not a directory\n");
}

TEST_F(KestorRunTest, ANamedPipeForTheSettingsIsSetAsideInsteadOfBlocking) {
  fs::create_directory(data());
  ASSERT_EQ(mkfifo((data() + "/settings.json").c_str(), 0600), 0);
  const Outcome run = kestor(data());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_fifo(data() + "/settings.json.bad.1"));
  EXPECT_TRUE(fs::is_regular_file(data() + "/settings.json"));
}

TEST_F(KestorRunTest, WritesInterruptedByAKillAreClearedAtTheNextStart) {
  fs::create_directory(data());
  for (const char* name : {".kestor_saveData.sav.tmpQ1w2E3", ".settings.json.tmpR4t5Y6"}) {
    std::ofstream(data() + "/" + name) << "cut short";
  }
  const Outcome run = kestor(data());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kestor.lock", "kestor_saveData.sav", "settings.json"}));
}

TEST_F(KestorRunTest, AnAssetsDirectoryThatIsNotThereIsABadCommandLine) {
  const Outcome refused = run({"--data-dir", data(), "--assets", dir.file("no-such-assets")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err.rfind("kestor: bad value for --assets: '" + dir.file("no-such-assets") + "' is no directory\n", 0),
            0u)
      << refused.err;
  EXPECT_FALSE(fs::exists(data()));
}

// Master data that cannot carry a game stops the start before the save is touched, in one line that
// names the file (and the row and member); the save of an earlier run stays as it was.
TEST_F(KestorRunTest, DamagedMasterDataStopsTheStartAndLeavesTheSave) {
  fs::create_directory(data());
  const Outcome first = kestor(data());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string slot = data() + "/kestor_saveData.sav";
  const std::string save = readFile(slot);
  const std::string texts = KESTOR_SOURCE_DIR "/assets/data/localString.json";
  const std::string stages = KESTOR_SOURCE_DIR "/assets/data/stageData.json";
  struct Case {
    const char* stageData;  // null: the file is missing
    const char* localString;
    std::string expected;
  } cases[] = {
      {nullptr, "copy", "kestor: data/stageData.json is missing from the assets\n"},
      {"not json", "copy", "stageData.json: is not valid JSON"},
      {R"([{"stageKey": "1_01_001", "monsterIndex1": 51}])", "copy",
       "stageData.json: row 1 (1_01_001): \"enemyCount\" is missing or below 1\n"},
      {R"([{"stageKey": "1_01_001", "monsterIndex1": 51, "enemyCount": 8}])", "copy",
       "kestor: data/stageData.json: no row for stage key 1_01_002\n"},
      {"copy", "", "localString.json: is empty\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string assets = dir.file("assets");
    fs::remove_all(assets);
    fs::create_directories(assets + "/data");
    auto place = [&](const char* content, const std::string& source, const char* name) {
      if (!content) return;
      if (std::string(content) == "copy") {
        fs::copy_file(source, assets + "/data/" + name);
      } else {
        std::ofstream(assets + "/data/" + name) << content;
      }
    };
    place(c.stageData, stages, "stageData.json");
    place(c.localString, texts, "localString.json");
    const Outcome refused = run({"--data-dir", data(), "--assets", assets});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(c.expected), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(readFile(slot), save);
  }
}

TEST_F(KestorRunTest, AScreenshotThatCannotBeWrittenExitsOneAndSaysWhy) {
  for (const auto& [path, why] : {std::pair<std::string, std::string>{"/dev/full", "not a regular file"},
                                  {dir.file("no-such-dir/shot.png"), "No such file or directory"}}) {
    const Outcome failed = run({"--data-dir", data(), "--screenshot", path});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "kestor: cannot write the screenshot " + path + ": " + why + "\n");
  }
  EXPECT_FALSE(fs::exists(dir.file("no-such-dir")));
}

// A game whose servers answer in every hostile way plays on and ends cleanly when asked to stop (its
// peak memory in these runs is measured in bench/hostile_bench).
TEST_F(KestorRunTest, AHostileServerLeavesTheGameStoppable) {
  hostile_peer::HostilePeer hostile;
  ASSERT_TRUE(hostile.listening());
  uint64_t answered = 0;
  for (const hostile_peer::Hostility hostility : hostile_peer::kHostilities) {
    SCOPED_TRACE(hostile_peer::hostilityName(hostility));
    hostile.setHostility(hostility);
    engine::testing::PipedChild game;
    start(game, {"--headless", "--data-dir", data(), "--time-server", hostile.baseUrl(), "--game-server",
                 hostile.baseUrl(), "--seed", "7"});
    // The server-time request of the start has been answered: the game is in its loop.
    EXPECT_TRUE(hostile.waitAnswered(++answered, std::chrono::seconds(60)));
    game.signal(SIGTERM);
    const Outcome stopped = finish(game);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
  }
}

TEST_F(KestorRunTest, ADeletedLockFileDoesNotLetASecondGameIn) {
  engine::Files::instance().setWritablePath(data());
  std::string error;
  auto first = host::claimDataDirectory(error);
  ASSERT_TRUE(first) << error;
  ASSERT_TRUE(fs::remove(data() + "/kestor.lock"));
  const Outcome refused = kestor(data());
  engine::Files::instance().setWritablePath("");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "kestor: another kestor is already running with the data directory " + data() + "\n");
  EXPECT_FALSE(fs::exists(data() + "/kestor_saveData.sav"));
}

TEST_F(KestorRunTest, AWindowThatCannotBeShownIsNamedAndTheGameRunsHeadless) {
  // A display is named, but SDL can only start video on its offscreen driver: no window a person
  // could see, so none is opened.
  engine::testing::PipedChild game;
  start(game, {"--seconds", "3", "--time-server", "http://127.0.0.1:1/", "--seed", "7", "--data-dir", data()}, false,
        {{"DISPLAY", ":kestor-test-no-such-display"}, {"SDL_VIDEODRIVER", "offscreen"}});
  const Outcome run = finish(game);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "kestor: no window: video started on the \"offscreen\" driver, which shows no windows; running headless\n");
  EXPECT_TRUE(fs::exists(data() + "/kestor_saveData.sav")) << "the headless game played and saved";
}

// The default data directory follows the XDG base directories: a relative XDG_DATA_HOME or HOME is
// not used, and with neither usable the game says so instead of writing under the working directory.
TEST_F(KestorRunTest, TheDefaultDataDirectoryTakesOnlyAbsolutePaths) {
  const std::string home = dir.file("home");
  const Outcome fromHome = run({}, false, {{"HOME", home}, {"XDG_DATA_HOME", "relative/share"}});
  EXPECT_EQ(fromHome.exitCode, 0) << fromHome.err;
  EXPECT_TRUE(fs::exists(home + "/.local/share/talvine-kestor/kestor_saveData.sav"));
  EXPECT_FALSE(fs::exists(dir.file("relative")));

  const std::string xdg = dir.file("xdg");
  const Outcome fromXdg = run({}, false, {{"HOME", std::nullopt}, {"XDG_DATA_HOME", xdg}});
  EXPECT_EQ(fromXdg.exitCode, 0) << fromXdg.err;
  EXPECT_TRUE(fs::exists(xdg + "/talvine-kestor/kestor_saveData.sav"));

  for (const std::optional<std::string>& relativeHome : {std::optional<std::string>(), std::optional<std::string>("home")}) {
    const Outcome none = run({}, false, {{"HOME", relativeHome}, {"XDG_DATA_HOME", "relative/share"}});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err,
              "kestor: no data directory: neither XDG_DATA_HOME nor HOME is set to an absolute path; name one "
              "with --data-dir\n");
    EXPECT_FALSE(fs::exists(dir.file("talvine-kestor")));
    EXPECT_FALSE(fs::exists(dir.file("relative")));
  }
}

}  // namespace

namespace {

// Permissions the program meets at start-up; as root, these runs are made as an unprivileged user,
// so the permissions bind them too.
class KestorPermissionsTest : public KestorRunTest {
 protected:
  void SetUp() override {
    fs::create_directory(data());
    const Outcome first = kestor(data());  // a real save to protect
    ASSERT_EQ(first.exitCode, 0) << first.err;
    handOver(data());
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(KestorPermissionsTest, AnUnreadableSaveStopsTheGameWithNothingWritten) {
  const std::string slot = data() + "/kestor_saveData.sav";
  const std::string save = readFile(slot);
  const std::vector<std::string> before = entries();
  chmod(slot.c_str(), 0);
  const Outcome run = kestor(data(), true);
  chmod(slot.c_str(), 0600);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "kestor: cannot read the save file " + slot + ": Permission denied; nothing was changed\n");
  EXPECT_EQ(readFile(slot), save);
  EXPECT_EQ(entries(), before);
}

TEST_F(KestorPermissionsTest, AnUnreadableSettingsFileStopsTheGameAsAnUnreadableSaveDoes) {
  const std::string settings = data() + "/settings.json";
  const std::string before = readFile(settings);
  const std::vector<std::string> names = entries();
  chmod(settings.c_str(), 0);
  const Outcome run = kestor(data(), true);
  chmod(settings.c_str(), 0600);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "kestor: cannot read the settings file " + settings + ": Permission denied; nothing was changed\n");
  EXPECT_EQ(readFile(settings), before);
  EXPECT_EQ(entries(), names);
}

TEST_F(KestorPermissionsTest, AReadOnlyDataDirectoryStopsTheGame) {
  chmod(data().c_str(), 0555);
  const Outcome run = kestor(data(), true);
  chmod(data().c_str(), 0755);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "kestor: the data directory " + data() + " is not writable: Permission denied\n");
}

}  // namespace
