// The main() of every test executable: headless SDL drivers unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa's GL driver, loaded by the offscreen renderer, keeps a few allocations for the life of the
// process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n";
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
