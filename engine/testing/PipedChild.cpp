/*
 * Runs a program through fork and execve with its standard output on a pipe, and collects what it
 * prints, how it ended and its peak memory. start sets up the pipe and the child; waitForOutput
 * and waitForExit both pull bytes through readSome, which appends them to output_ and sets closed_
 * at the end of the stream. A pid_ above zero means a child still to be reaped, and start refuses
 * to run again until waitForExit has reaped it and reset pid_.
 */
#include "engine/testing/PipedChild.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace engine::testing {

namespace {

constexpr int kLaunchFailed = 126;
constexpr int kNotRun = 127;

// This process's environment with the launch's changes, as "NAME=value" entries.
std::vector<std::string> environmentFor(const PipedChild::Launch& launch) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  for (const auto& [name, value] : launch.environment) {
    const std::string prefix = name + "=";
    // The "=" in the prefix keeps a change to PATH from also erasing PATH_INFO. Erasing before
    // adding leaves one entry per changed name, and the later of two changes to the same name
    // wins.
    std::erase_if(entries, [&prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    if (value) entries.push_back(prefix + *value);
  }
  return entries;
}

// The pointers lead into the strings' own storage, so the strings must outlive them and stay
// unchanged. execve finds the end of the list by the closing null.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

PipedChild::~PipedChild() {
  // SIGKILL cannot be caught or ignored, so the wait does not depend on the child's cooperation;
  // without it a zombie would remain.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

bool PipedChild::start(const std::vector<std::string>& args, const std::string& errorFile) {
  Launch launch;
  launch.args = args;
  launch.errorFile = errorFile;
  return start(launch);
}

bool PipedChild::start(const Launch& launch) {
  if (launch.args.empty() || pid_ > 0) return false;
  // Everything the child needs is made here: between fork and exec a process with other threads
  // may only make the calls that take no lock.
  std::vector<std::string> args = launch.args;
  std::vector<char*> argv = pointersTo(args);
  std::vector<std::string> environment = environmentFor(launch);
  std::vector<char*> envp = pointersTo(environment);
  const char* workingDirectory = launch.workingDirectory.empty() ? nullptr : launch.workingDirectory.c_str();
  int fds[2];
  // Close-on-exec keeps these descriptors out of the started program, which sees only the copies
  // dup2 makes. A stray write end held elsewhere would put off the end of the output.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const char* errorPath = launch.errorFile.empty() ? "/dev/null" : launch.errorFile.c_str();
  const int err = ::open(errorPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (err < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  // Nothing buffered here is written twice, once by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  // The parent closes its write end after the fork: while it held one, read could never report the
  // end of the output.
  pid_ = ::fork();
  if (pid_ == 0) {
    if (::dup2(fds[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(kLaunchFailed);
    // Entered before the user changes, so with this process's rights. A relative args[0] is then
    // looked up from the new directory.
    if (workingDirectory && ::chdir(workingDirectory) != 0) ::_exit(kLaunchFailed);
    // Groups go first and the user last, because once the user id is no longer root's the process
    // may not change its groups. Setting real, effective and saved ids leaves none to switch back
    // to.
    if (launch.runAs && (::setgroups(0, nullptr) != 0 || ::setresgid(launch.runAs->gid, launch.runAs->gid, launch.runAs->gid) != 0 ||
                         ::setresuid(launch.runAs->uid, launch.runAs->uid, launch.runAs->uid) != 0)) {
      ::_exit(kLaunchFailed);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(kNotRun);
  }
  ::close(fds[1]);
  ::close(err);
  if (pid_ < 0) {
    ::close(fds[0]);
    return false;
  }
  if (out_ >= 0) ::close(out_);  // a program started before on this object
  out_ = fds[0];
  closed_ = false;
  output_.clear();
  return true;
}

bool PipedChild::waitForOutput(const std::string& text, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // The search covers everything read since start, so text that arrived earlier counts at once and
  // text split between two reads is still found.
  while (output_.find(text) == std::string::npos) {
    if (!readSome(deadline)) return false;
  }
  return true;
}

void PipedChild::signal(int signalNumber) const {
  if (pid_ > 0) ::kill(pid_, signalNumber);
}

std::optional<int> PipedChild::waitForExit(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (readSome(deadline)) {
  }
  // The loop also ends when the deadline passes; closed_ tells the two cases apart.
  if (!closed_ || pid_ <= 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(pid_, &status, 0, &usage) != pid_) return std::nullopt;
  pid_ = -1;
  peakKilobytes_ = usage.ru_maxrss;
  // A program that calls exit(3) gives 3, one ended by SIGKILL gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// False at the end of the output or when the deadline passed.
bool PipedChild::readSome(std::chrono::steady_clock::time_point deadline) {
  if (closed_ || out_ < 0) return false;
  for (;;) {
    // Worked out again on each pass, so that interrupting signals do not stretch the bound. The
    // cast drops fractions, so less than a whole millisecond left counts as passed.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A hang-up also wakes poll; read then returns 0 once the pipe is empty. A read error ends the
    // output in the same way.
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }
}

}  // namespace engine::testing
