#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

Files::WriteError writeFault;

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::optional<std::string> Files::defaultDataDirectory() {
  // The XDG base directories: a relative XDG_DATA_HOME is to be ignored, as is a relative HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); isAbsolute(xdg)) return withSlash(xdg) + "talvine-kestor/";
  if (const char* home = std::getenv("HOME"); isAbsolute(home)) return withSlash(home) + ".local/share/talvine-kestor/";
  return std::nullopt;
}

Files& Files::instance() {
  static Files files;
  return files;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_.clear();
  for (auto& p : paths) searchPaths_.push_back(withSlash(std::move(p)));
  ++searchPathsVersion_;
  found_.clear();
}

void Files::addSearchPath(const std::string& path, bool front) {
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
  } else {
    searchPaths_.push_back(withSlash(path));
  }
  ++searchPathsVersion_;
  found_.clear();
}

const std::string* Files::findOnSearchPaths(const std::string& name) const {
  if (const auto it = found_.find(name); it != found_.end()) return &it->second;
  std::error_code ec;
  for (const auto& dir : searchPaths_) {
    std::string candidate = dir + name;
    if (std::filesystem::is_regular_file(candidate, ec)) return &found_.emplace(name, std::move(candidate)).first->second;
  }
  return nullptr;
}

std::string Files::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  std::error_code ec;
  if (name.front() == '/') return std::filesystem::is_regular_file(name, ec) ? name : "";
  const std::string* found = findOnSearchPaths(name);
  return found ? *found : "";
}

// Without the copy of the path, so that a sound played every frame asks nothing of the heap.
bool Files::isFileExist(const std::string& name) const {
  if (name.empty()) return false;
  std::error_code ec;
  if (name.front() == '/') return std::filesystem::is_regular_file(name, ec);
  return findOnSearchPaths(name) != nullptr;
}

std::vector<uint8_t> Files::getDataFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Files::getStringFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Files::getWritablePath() const {
  std::string dir = writablePath_.empty() ? defaultDataDirectory().value_or("") : writablePath_;
  if (dir.empty()) return dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void Files::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

void Files::setWriteFaultForTesting(std::function<bool(WriteStep)> fault) {
  if (!fault) {
    writeFault = nullptr;
    return;
  }
  writeFault = [fault = std::move(fault)](WriteStep step, const std::string&) { return fault(step) ? EIO : 0; };
}

void Files::setWriteErrorForTesting(WriteError fault) { writeFault = std::move(fault); }

int Files::writeErrorForTesting(WriteStep step, const std::string& path) { return writeFault ? writeFault(step, path) : 0; }

bool Files::writeFileAtomically(const std::string& path, const void* data, size_t size) {
  const std::filesystem::path target(path);
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string tmp = (dir / ("." + target.filename().string() + ".tmpXXXXXX")).string();
  // Sets errno to the step's injected error, if any; true when the step is to fail.
  auto injected = [&path](WriteStep step) {
    const int error = writeErrorForTesting(step, path);
    if (error != 0) errno = error;
    return error != 0;
  };

  int fd = injected(WriteStep::Open) ? -1 : mkstemp(tmp.data());
  if (fd < 0) return false;
  // Cleaning up must not change the errno that tells the caller why.
  auto fail = [&] {
    const int why = errno;
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    errno = why;
    return false;
  };

  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t written = 0;
  while (written < size) {
    if (injected(WriteStep::Write)) return fail();
    ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail();
    }
    written += static_cast<size_t>(n);
  }
  if (size == 0 && injected(WriteStep::Write)) return fail();
  // Keep the permissions of the file it replaces; new files are private to the user.
  struct stat st {};
  fchmod(fd, stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600);
  if (injected(WriteStep::Sync) || fsync(fd) != 0) return fail();
  if (close(fd) != 0) {
    fd = -1;
    return fail();
  }
  fd = -1;
  if (injected(WriteStep::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0) return fail();
  // The new file is complete and in place; syncing the directory only makes the rename durable
  // sooner, so its failure does not undo the write.
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

}  // namespace engine
