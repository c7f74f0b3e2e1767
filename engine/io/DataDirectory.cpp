#include "engine/io/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/io/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The suffix mkstemp fills in after ".tmp".
constexpr size_t kTemporarySuffix = 6;

bool isTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + ".tmp";
  return entry.size() == prefix.size() + kTemporarySuffix && entry.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool checkDataDirectory(const std::string& dir, std::string& whyNot) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (!fs::exists(status)) {
    if (!fs::create_directories(dir, ec) && ec) {
      whyNot = "cannot create the data directory " + dir + ": " + ec.message();
      return false;
    }
  } else if (!fs::is_directory(status)) {
    whyNot = "the data directory " + dir + " is not a directory";
    return false;
  }
  // Writable is what the saves need; asking access() would say yes to root on a read-only mount.
  std::string probe = (fs::path(dir) / ".write-check.XXXXXX").string();
  int error = Files::writeErrorForTesting(Files::WriteStep::Open, probe);
  if (error == 0) {
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
      error = errno;
    } else {
      close(fd);
      unlink(probe.c_str());
    }
  }
  if (error != 0) {
    whyNot = "the data directory " + dir + " is not writable: " + std::strerror(error);
    return false;
  }
  return true;
}

int removeInterruptedWrites(const std::string& dir, const std::vector<std::string>& names) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string entryName = entry.path().filename().string();
    for (const std::string& name : names) {
      if (!isTemporaryOf(entryName, name) || !entry.is_regular_file(ec)) continue;
      if (fs::remove(entry.path(), ec)) ++removed;
      break;
    }
  }
  return removed;
}

namespace {

// An exclusive flock on an open descriptor, or the errno of the refusal.
int lockExclusively(int fd) {
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// Locks what is at path, opened with flags; -1 with outcome and whyNot set when it cannot.
int openLocked(const std::string& path, int flags, const char* what, DirectoryLock::Outcome& outcome,
               std::string& whyNot) {
  // Close-on-exec: a program the game starts must not keep the lock after the game has gone.
  const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome = DirectoryLock::Outcome::Failed;
    whyNot = std::string("cannot open ") + what + " " + path + ": " + std::strerror(errno);
    return -1;
  }
  if (const int why = lockExclusively(fd); why != 0) {
    close(fd);
    outcome = why == EWOULDBLOCK ? DirectoryLock::Outcome::HeldElsewhere : DirectoryLock::Outcome::Failed;
    whyNot = why == EWOULDBLOCK ? path + " is locked by another process" : "cannot lock " + path + ": " + std::strerror(why);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<DirectoryLock> DirectoryLock::acquire(const std::string& dir, const std::string& fileName,
                                                      Outcome& outcome, std::string& whyNot) {
  const int fileFd = openLocked((fs::path(dir) / fileName).string(), O_RDWR | O_CREAT, "the lock file", outcome, whyNot);
  if (fileFd < 0) return nullptr;
  // The directory itself too: a lock file deleted under a running game is made afresh by the next
  // one, and would let it in.
  const int dirFd = openLocked(dir, O_RDONLY | O_DIRECTORY, "the data directory", outcome, whyNot);
  if (dirFd < 0) {
    close(fileFd);
    return nullptr;
  }
  outcome = Outcome::Held;
  return std::unique_ptr<DirectoryLock>(new DirectoryLock(dirFd, fileFd));
}

DirectoryLock::~DirectoryLock() {
  close(fileFd_);
  close(dirFd_);
}

}  // namespace engine
