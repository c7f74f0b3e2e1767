#pragma once
#include <string>

namespace engine::testing {

// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, without a trailing slash.
  const std::string& path() const { return path_; }
  // path()/name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A whole file as text; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace engine::testing
