#pragma once
// The ground a benchmark of the game stands on: no director, sprite frames or textures left from
// before, a temporary data directory holding the settings, the game's art (bundled, then generated)
// on the search path, the device clock fixed, recorded audio, the test HTTP transport, and no data
// manager or player state. All of it is undone when the game goes.
#include <string>
#include <vector>

#include "engine/testing/TempDir.h"
#include "engine/testing/TestHttpTransport.h"

namespace bench {

class HeadlessGame {
 public:
  HeadlessGame();
  ~HeadlessGame();

  // The director draws through a view of a design of that size, the data manager (made here when
  // there is none) designs for it.
  static void useDesign(int width, int height);
  // Starts the game from a copy of a data directory's files (saves and settings) instead of none.
  void copyDataFrom(const std::string& dir);

 private:
  engine::testing::TempDir data_;
  engine::testing::TestHttpTransport http_;
  std::vector<std::string> savedPaths_;
};

}  // namespace bench
