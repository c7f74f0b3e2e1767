#pragma once
#include <string>

namespace engine {

// The absolute, normalised path of an asset found through the search paths, so that one file has
// one key however it was named; "" when it is missing. A name found once is not looked for on disk
// again until the search paths change (the caches ask for their keys every time something is made
// from a file); a missing name is looked for each time, so that a file that appears is found. The
// key returned stays as it is until the search paths change or the keys are forgotten, so that the
// caches' look-ups of things already made copy nothing.
const std::string& assetKey(const std::string& name);

// Forgets every name found (tests start each case afresh).
void forgetAssetKeys();

}  // namespace engine
