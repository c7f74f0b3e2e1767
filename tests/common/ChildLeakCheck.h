#pragma once
// A kestor started by a test that draws offscreen (a screenshot) loads Mesa's GL driver, which keeps
// a few allocations for the life of the process. The test executables keep the driver loaded so that
// those reports can be suppressed by its library names (engine/testing/gl/GlKeepAlive.cpp), but the
// child lets SDL unload it, and then the reports name no library. In the sanitizer build such a
// child therefore runs without the leak check at exit; everything else of it stays checked, and the
// game's own code is leak-checked in the test executables themselves. Call it in the child, before
// exec.
#include <cstdlib>
#include <string>
#include <vector>

namespace test_child {

inline void skipLeakCheckWhenDrawing(const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg == "--screenshot") {
      setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
      return;
    }
  }
}

}  // namespace test_child
