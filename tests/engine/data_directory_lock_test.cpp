// The data directory's lock between processes: refused while another holds it, free again as soon
// as that process is gone, however it went.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/DataDirectory.h"
#include "engine/testing/TempDir.h"

namespace {

using engine::DirectoryLock;

TEST(DataDirectoryLockTest, AnotherProcessHoldsItUntilItIsKilled) {
  engine::testing::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    DirectoryLock::Outcome outcome;
    std::string whyNot;
    auto lock = DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot);
    const char held = lock ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    pause();  // until killed
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 'y');

  DirectoryLock::Outcome outcome = DirectoryLock::Outcome::Held;
  std::string whyNot;
  EXPECT_EQ(DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot), nullptr);
  EXPECT_EQ(outcome, DirectoryLock::Outcome::HeldElsewhere);
  EXPECT_EQ(whyNot, dir.file("game.lock") + " is locked by another process");

  kill(holder, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  auto mine = DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot);
  EXPECT_NE(mine, nullptr);
  EXPECT_EQ(outcome, DirectoryLock::Outcome::Held);
  // And it is this process's now: a second open of it is refused too.
  EXPECT_EQ(DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot), nullptr);
  mine.reset();
  EXPECT_NE(DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot), nullptr);
}

TEST(DataDirectoryLockTest, ALockFileThatCannotBeMadeFails) {
  engine::testing::TempDir dir;
  DirectoryLock::Outcome outcome = DirectoryLock::Outcome::Held;
  std::string whyNot;
  EXPECT_EQ(DirectoryLock::acquire(dir.file("missing"), "game.lock", outcome, whyNot), nullptr);
  EXPECT_EQ(outcome, DirectoryLock::Outcome::Failed);
  EXPECT_EQ(whyNot, "cannot open the lock file " + dir.file("missing/game.lock") + ": No such file or directory");
}

}  // namespace

namespace {

// The lock file deleted under the holder: a new one is made and locked, but the directory is still held.
TEST(DataDirectoryLockTest, ADeletedLockFileStillKeepsASecondHolderOut) {
  engine::testing::TempDir dir;
  DirectoryLock::Outcome outcome = DirectoryLock::Outcome::Held;
  std::string whyNot;
  auto first = DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot);
  ASSERT_NE(first, nullptr) << whyNot;
  ASSERT_EQ(unlink(dir.file("game.lock").c_str()), 0);
  // flock locks belong to the open file description: a second open in this process stands for
  // another process.
  EXPECT_EQ(DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot), nullptr);
  EXPECT_EQ(outcome, DirectoryLock::Outcome::HeldElsewhere);
  EXPECT_EQ(whyNot, dir.path() + " is locked by another process");
  first.reset();
  EXPECT_NE(DirectoryLock::acquire(dir.path(), "game.lock", outcome, whyNot), nullptr) << whyNot;
}

}  // namespace
