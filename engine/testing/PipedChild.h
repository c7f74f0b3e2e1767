#pragma once
// A program a test or a benchmark starts, with its standard output on a pipe: to wait for what it
// prints, signal it and wait for its end, each within a bound that the child's own output drives
// (poll on the pipe, no sleeping). Killed and reaped when the object goes, so that a failed test
// leaves no process behind.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

class PipedChild {
 public:
  struct User {
    uid_t uid;
    gid_t gid;
  };
  struct Launch {
    std::vector<std::string> args;  // args[0] is the program's path
    std::string errorFile;          // standard error goes here (empty: /dev/null)
    std::string workingDirectory;   // empty: this process's
    // Changes to this process's environment for the program: a value sets, none unsets.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::optional<User> runAs;  // dropped to before the program starts (needs root)
  };

  PipedChild() = default;
  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;
  ~PipedChild();

  // False when it could not be started; a program that cannot be run exits 127, a launch whose
  // working directory or user cannot be taken 126.
  bool start(const Launch& launch);
  bool start(const std::vector<std::string>& args, const std::string& errorFile = std::string());

  // Reads standard output until it holds `text`; false at its end or when the bound passes first.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds bound);

  void signal(int signalNumber) const;

  // The exit code once the program has ended (its output closed) within the bound; -signal when a
  // signal ended it; nothing when the bound passed first (it then goes on running).
  std::optional<int> waitForExit(std::chrono::milliseconds bound);

  // Everything it has printed so far.
  const std::string& output() const { return output_; }
  // Its peak resident memory in KiB, once waitForExit has seen it end.
  long peakKilobytes() const { return peakKilobytes_; }

 private:
  bool readSome(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int out_ = -1;
  bool closed_ = false;
  std::string output_;
  long peakKilobytes_ = 0;
};

}  // namespace engine::testing
