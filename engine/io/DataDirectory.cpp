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

std::unique_ptr<DirectoryLock> DirectoryLock::acquire(const std::string& dir, const std::string& fileName,
                                                      Outcome& outcome, std::string& whyNot) {
  const std::string path = (fs::path(dir) / fileName).string();
  // Close-on-exec: a program the game starts must not keep the lock after the game has gone.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome = Outcome::Failed;
    whyNot = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int why = errno;
    close(fd);
    outcome = why == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
    whyNot = why == EWOULDBLOCK ? path + " is locked by another process" : "cannot lock " + path + ": " + std::strerror(why);
    return nullptr;
  }
  outcome = Outcome::Held;
  return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

DirectoryLock::~DirectoryLock() { close(fd_); }

}  // namespace engine
