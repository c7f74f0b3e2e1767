#include "engine/io/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

namespace engine {

namespace {

// The highest n of the "<name>.bad.<n>" entries in dir, 0 when there is none.
unsigned long highestBadNumber(const std::filesystem::path& dir, const std::string& name) {
  const std::string prefix = name + ".bad.";
  unsigned long highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.size() <= prefix.size() || entryName.compare(0, prefix.size(), prefix) != 0) continue;
    const char* first = entryName.data() + prefix.size();
    const char* last = entryName.data() + entryName.size();
    unsigned long n = 0;
    auto [end, err] = std::from_chars(first, last, n);
    if (err == std::errc() && end == last && n > highest) highest = n;
  }
  return highest;
}

// rename() that refuses to replace an existing target.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse for us: check first (one process owns the data directory).
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string setFileAside(const std::string& path) {
  const std::filesystem::path target(path);
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string name = target.filename().string();
  unsigned long n = highestBadNumber(dir, name);
  // A name taken between the scan and the rename is skipped, not overwritten.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string aside = path + ".bad." + std::to_string(++n);
    if (renameNoReplace(path, aside)) return aside;
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace engine
