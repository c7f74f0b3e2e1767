#pragma once
// The ground a benchmark of the game stands on: no director, sprite frames or textures left from
// before, a temporary data directory holding the settings, the game's art (bundled, then generated)
// on the search path, the device clock fixed, silent audio, the test HTTP transport, and no data
// manager or player state. All of it is undone when the game goes. Given a folder, its files are
// copied into the data directory first (a stored save and its settings).
#include <string>
#include <vector>

#include "engine/testing/TempDir.h"
#include "engine/testing/TestHttpTransport.h"

namespace bench {

class HeadlessGame {
 public:
  explicit HeadlessGame(const std::string& dataFrom = {});
  ~HeadlessGame();

  // The director draws through a view of a design of that size, the data manager (made here when
  // there is none) designs for it.
  static void useDesign(int width, int height);
  const std::string& dataPath() const { return data_.path(); }

 private:
  engine::testing::TempDir data_;
  engine::testing::TestHttpTransport http_;
  std::vector<std::string> savedPaths_;
};

}  // namespace bench
