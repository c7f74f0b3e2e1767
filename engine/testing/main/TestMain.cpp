// The main() of every test executable: headless SDL drivers unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa's GL driver, loaded by the offscreen renderer, keeps a few allocations for the life of the
// process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n";
}

// LeakSanitizer stops every thread to look for leaks at exit; the software GL rasteriser's worker
// threads, still winding down then, can crash that look. Under the sanitizers it rasterises on the
// drawing thread instead (the pictures are the same).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTOR_TEST_UNDER_ASAN 1
#endif
#endif

int main(int argc, char** argv) {
#ifdef KESTOR_TEST_UNDER_ASAN
  setenv("LP_NUM_THREADS", "0", 0);
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
