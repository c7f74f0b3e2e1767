/*
 * Keeps one process-wide list of missing assets: noting one warns and appends its description
 * unless it is already there, and clearing empties the list for reuse.
 */
#include "engine/sheets/MissingAssets.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<std::string>& list() {
  static std::vector<std::string> missing;
  return missing;
}
}  // namespace

void noteMissingAsset(const std::string& what) {
  warnOnce(what + " not found");
  auto& missing = list();
  if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.push_back(what);
}

const std::vector<std::string>& missingAssets() { return list(); }

void clearMissingAssets() { list().clear(); }

}  // namespace engine
