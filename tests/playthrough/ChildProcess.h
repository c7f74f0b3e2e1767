#pragma once
// A program started by a test, ended (and waited for) when the object goes, so that no run leaves a
// stray process behind, also when the test fails half-way.
#include <sys/types.h>

#include <string>
#include <vector>

namespace playthrough {

class ChildProcess {
 public:
  struct Launch {
    std::vector<std::string> args;               // args[0] is the program's path
    std::vector<std::string> environment;        // "NAME=value" set on top of this process's own
    std::string outputFile;                      // stdout and stderr go here (empty: /dev/null)
    int keepOpenFd = -1;                         // a descriptor the program inherits (Xvfb's -displayfd)
  };

  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False (with the reason in error) when the program cannot be started at all.
  bool start(const Launch& launch, std::string& error);
  // Whether it is still running; once it has exited, its exit code (or -signal) stays in exitCode().
  bool running();
  int exitCode() const { return exitCode_; }
  // SIGTERM, then SIGKILL if it does not end within the grace time; always reaped.
  void stop(int graceMilliseconds = 3000);

 private:
  pid_t pid_ = -1;
  int exitCode_ = 0;
};

}  // namespace playthrough
