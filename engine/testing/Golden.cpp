/*
 * Reads the golden switch from the environment at each call and words the failure for a rewritten
 * file.
 */
#include "engine/testing/Golden.h"

#include <cstdlib>
#include <cstring>

namespace engine::testing {

bool updatingGoldens() {
  const char* update = std::getenv("KESTOR_UPDATE_GOLDEN");
  // An unset variable gives null, which strcmp must not receive.
  return update && std::strcmp(update, "1") == 0;
}

::testing::AssertionResult goldenRewritten(const std::string& path) {
  return ::testing::AssertionFailure() << "rewrote " << path
                                       << " (KESTOR_UPDATE_GOLDEN=1): look at it, then run without the switch";
}

}  // namespace engine::testing
