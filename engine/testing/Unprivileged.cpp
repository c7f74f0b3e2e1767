/*
 * Runs a test body without root's rights: directly when the process is not root, otherwise in a
 * forked child that gives them up. The child reports by its exit code, which the parent turns into
 * test failures. In the forked case, whatever body changes in memory is lost with the child.
 */
#include "engine/testing/Unprivileged.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace engine::testing {

namespace {

constexpr int kSetupFailed = 125;

bool handOver(const std::string& path, uid_t uid, gid_t gid) {
  std::error_code error;
  // lchown changes a symbolic link itself, not the file it points to.
  if (::lchown(path.c_str(), uid, gid) != 0) return false;
  if (!std::filesystem::is_directory(path, error)) return true;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
    if (::lchown(entry.path().c_str(), uid, gid) != 0) return false;
  }
  return !error;
}

}  // namespace

bool runUnprivileged(const std::vector<std::string>& paths, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return true;
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return false;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // This comes before the ids change, because giving files to another user takes root's rights.
    for (const std::string& path : paths) {
      if (!handOver(path, uid, gid)) ::_exit(kSetupFailed);
    }
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
      ::_exit(kSetupFailed);
    }
    body();
    // _exit does not flush stdio, so the failure messages would be lost without this.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "the unprivileged run died";
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_NE(code, kSetupFailed) << "could not become \"nobody\" on the test's own directories";
  EXPECT_EQ(code, 0) << "the unprivileged run failed (its failures are printed above)";
  return true;
}

}  // namespace engine::testing
