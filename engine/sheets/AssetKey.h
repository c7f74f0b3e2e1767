#pragma once
#include <string>

namespace engine {

// The absolute, normalised path of an asset found through the search paths, so that one file has
// one key however it was named; "" when it is missing.
std::string assetKey(const std::string& name);

}  // namespace engine
