#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Asset look-up and the writable data directory.
class Files {
 public:
  static Files& instance();

  // Asset folders, searched in order; a name that is absolute is used as it is.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // Stepped by every change to the search paths, so that caches of what a name resolved to know
  // when to forget it.
  uint64_t getSearchPathsVersion() const { return searchPathsVersion_; }
  // The full path of the first match, or "" when there is none. A relative name found once is not
  // looked for on disk again until the search paths change (sounds and images are asked for by
  // name every time they play or show); a missing one, or an absolute name, is looked for each time.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // Whole-file reads; "" / empty when the file is missing or unreadable.
  std::string getStringFromFile(const std::string& name) const;
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;

  // The data directory, with a trailing slash; created on first use. Unless set, the default below;
  // "" when there is none.
  std::string getWritablePath() const;
  // "$XDG_DATA_HOME/talvine-kestor/", else "$HOME/.local/share/talvine-kestor/", each only when the
  // variable is an absolute path; nothing when neither is.
  static std::optional<std::string> defaultDataDirectory();
  void setWritablePath(const std::string& dir);

  // Temporary file in the same directory, write, fsync, rename over the target, fsync the directory.
  // On any failure the old file is untouched, the temporary removed, and false returned with errno
  // telling why.
  static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
  static bool writeFileAtomically(const std::string& path, const std::string& text) {
    return writeFileAtomically(path, text.data(), text.size());
  }

  // The steps of an atomic write, for tests that interrupt it.
  enum class WriteStep { Open, Write, Sync, Rename };
  // When set, the step it returns true for fails as if the system had refused it (EIO).
  static void setWriteFaultForTesting(std::function<bool(WriteStep)> fault);
  // The same, told the file being written: a non-zero result is the errno the step fails with.
  // Also consulted by the data directory's write check (step Open, its probe file's path).
  using WriteError = std::function<int(WriteStep, const std::string& path)>;
  static void setWriteErrorForTesting(WriteError fault);
  // The errno the hook gives the step, 0 when there is none or it lets the step through.
  static int writeErrorForTesting(WriteStep step, const std::string& path);

 private:
  std::vector<std::string> searchPaths_;
  uint64_t searchPathsVersion_ = 0;
  // The full path a relative name resolves to (kept in found_), null when no search path holds it.
  const std::string* findOnSearchPaths(const std::string& name) const;

  mutable std::unordered_map<std::string, std::string> found_;  // relative name -> full path
  std::string writablePath_;
};

}  // namespace engine
