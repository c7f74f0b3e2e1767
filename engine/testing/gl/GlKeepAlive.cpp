// Mesa's GL driver keeps a few allocations for the life of the process, and the leak check's
// suppressions (testing/sanitizer/SystemLeaks.cpp) go by the driver's library names. SDL unloads the
// driver with the last GL window, after which the reports name no library and cannot be told apart:
// one small offscreen GL canvas stays open, reachable, until the process ends.
#include <gtest/gtest.h>

#include "engine/sdl/OffscreenCanvas.h"

namespace {

// Held from a global, so that it stays reachable (not a leak) after the tests.
engine::OffscreenCanvas* keptCanvas = nullptr;

class KeepGlDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    keptCanvas = engine::OffscreenCanvas::create(1, 1, engine::OffscreenCanvas::Kind::OpenGL).release();
  }
};

[[maybe_unused]] ::testing::Environment* const keepGl = ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

}  // namespace
