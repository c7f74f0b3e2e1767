#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace playthrough {

namespace {

int decodeStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

}  // namespace

bool ChildProcess::start(const Launch& launch, std::string& error) {
  if (launch.args.empty()) {
    error = "no program given";
    return false;
  }
  std::vector<std::string> args = launch.args;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = launch.environment;

  const char* out = launch.outputFile.empty() ? "/dev/null" : launch.outputFile.c_str();
  const int outFd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (outFd < 0) {
    error = std::string("cannot open ") + out + ": " + std::strerror(errno);
    return false;
  }
  // The exec's failure comes back through a pipe closed on a successful exec.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(outFd);
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(outFd);
    close(report[0]);
    close(report[1]);
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // Its own process group, so that a signal meant for the test runner does not reach it first.
    setpgid(0, 0);
    for (auto& e : env) putenv(e.data());
    if (launch.keepOpenFd >= 0) fcntl(launch.keepOpenFd, F_SETFD, 0);
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, 0) < 0 || dup2(outFd, 1) < 0 || dup2(outFd, 2) < 0) _exit(126);
    execv(argv[0], argv.data());
    const int code = errno;
    if (write(report[1], &code, sizeof code) < 0) _exit(127);
    _exit(127);
  }
  close(outFd);
  close(report[1]);
  int code = 0;
  const ssize_t got = read(report[0], &code, sizeof code);
  close(report[0]);
  pid_ = pid;
  if (got == static_cast<ssize_t>(sizeof code)) {
    stop();
    error = "cannot run " + launch.args[0] + ": " + std::strerror(code);
    return false;
  }
  return true;
}

bool ChildProcess::running() {
  if (pid_ < 0) return false;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return true;
  if (done == pid_) exitCode_ = decodeStatus(status);
  pid_ = -1;
  return false;
}

void ChildProcess::stop(int graceMilliseconds) {
  if (!running()) return;
  kill(pid_, SIGTERM);
  // Waits on the child itself rather than on a timer: waitpid is polled, each poll() a short wait on
  // nothing, until it is gone or the grace time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = decodeStatus(status);
      pid_ = -1;
      return;
    }
    poll(nullptr, 0, 20);
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  exitCode_ = decodeStatus(status);
  pid_ = -1;
}

}  // namespace playthrough
