// The main() of every test executable: headless SDL drivers unless the caller chose others. What the
// leak check leaves to the system's libraries is in testing/sanitizer/SystemLeaks.cpp, linked with it.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
