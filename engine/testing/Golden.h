#pragma once
// The one switch that redraws golden pictures and traces: KESTOR_UPDATE_GOLDEN=1. A test that rewrote
// its golden does not pass: the new golden waits for someone to look at it and run the test again.
#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

// True when KESTOR_UPDATE_GOLDEN is exactly "1" (any other value, "0" included, compares).
bool updatingGoldens();
// The failure a test reports after writing the golden at path.
::testing::AssertionResult goldenRewritten(const std::string& path);

}  // namespace engine::testing
