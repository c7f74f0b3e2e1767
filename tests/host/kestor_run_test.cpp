// The built program run as a player would run it, against hostile data directories.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataDirectoryClaim.h"
#include "engine/io/Files.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::readFile;

struct Outcome {
  int exitCode = -1;
  std::string err;
};

class KestorRunTest : public ::testing::Test {
 protected:
  std::string data() const { return dir.file("data"); }

  // A short headless run on the data directory; the time server is a closed port on this machine.
  // As an unprivileged user, when asked and this process is root: permissions then bind it.
  Outcome kestor(const std::string& dataDir, bool unprivileged = false) const {
    const std::string errFile = dir.file("stderr.txt");
    std::vector<std::string> args = {KESTOR_BINARY, "--seconds", "3", "--data-dir", dataDir,
                                     "--time-server", "http://127.0.0.1:1/", "--seed", "7"};
    if (!windowAsked) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool drop = unprivileged && geteuid() == 0;
    const pid_t pid = fork();
    if (pid == 0) {
      if (dup2(null, 1) < 0 || dup2(err, 2) < 0) _exit(126);
      if (drop && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      execv(KESTOR_BINARY, argv.data());
      _exit(127);
    }
    close(err);
    close(null);
    Outcome run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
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
  bool windowAsked = false;                                    // run without --headless
  std::vector<std::pair<std::string, std::string>> environment;  // set in the program's environment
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

TEST_F(KestorRunTest, AWindowThatCannotBeShownIsNamedAndTheGameRunsHeadless) {
  // A display is named, but SDL can only start video on its offscreen driver: no window a person
  // could see, so none is opened.
  windowAsked = true;
  environment = {{"DISPLAY", ":kestor-test-no-such-display"}, {"SDL_VIDEODRIVER", "offscreen"}};
  const Outcome run = kestor(data());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "kestor: no window: video started on the \"offscreen\" driver, which shows no windows; running headless\n");
  EXPECT_TRUE(fs::exists(data() + "/kestor_saveData.sav")) << "the headless game played and saved";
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

TEST_F(KestorPermissionsTest, AReadOnlyDataDirectoryStopsTheGame) {
  chmod(data().c_str(), 0555);
  const Outcome run = kestor(data(), true);
  chmod(data().c_str(), 0755);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "kestor: the data directory " + data() + " is not writable: Permission denied\n");
}

}  // namespace
