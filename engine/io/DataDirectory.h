#pragma once
// What a run needs of its data directory before it reads or writes anything there: the directory
// itself, writable, held by this process alone, and clear of what interrupted writes left.
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Creates the directory when it is missing, then checks that it is a directory in which files can
// be made. On false, whyNot is one sentence naming the directory and the reason.
bool checkDataDirectory(const std::string& dir, std::string& whyNot);

// Removes the temporary files that an interrupted Files::writeFileAtomically of one of the named
// files left in dir (".<name>.tmpXXXXXX"); returns how many it removed. Only for a directory the
// caller holds the lock of: another process's write in progress would lose its temporary.
int removeInterruptedWrites(const std::string& dir, const std::vector<std::string>& names);

// An exclusive advisory lock (flock) on a directory and on a lock file in it, held until destroyed or
// the process ends, however it ends. Either lock held elsewhere keeps another process out.
class DirectoryLock {
 public:
  enum class Outcome { Held, HeldElsewhere, Failed };
  // Creates the lock file when needed. Held: the lock is returned. HeldElsewhere: another open
  // lock has the directory or the file (another process). Failed: whyNot says why they could not be
  // locked.
  static std::unique_ptr<DirectoryLock> acquire(const std::string& dir, const std::string& fileName, Outcome& outcome,
                                                std::string& whyNot);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  DirectoryLock(int dirFd, int fileFd) : dirFd_(dirFd), fileFd_(fileFd) {}
  int dirFd_;
  int fileFd_;
};

}  // namespace engine
