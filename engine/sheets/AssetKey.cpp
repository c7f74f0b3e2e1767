#include "engine/sheets/AssetKey.h"

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/io/Files.h"

namespace engine {

namespace {

// Names found, with the search paths' version they were found under. Only names of files that
// exist are kept, so the map is bounded by the assets there are.
struct FoundKeys {
  std::unordered_map<std::string, std::string> byName;
  uint64_t searchPathsVersion = 0;
};

FoundKeys& foundKeys() {
  static FoundKeys keys;
  return keys;
}

std::string lookUp(const std::string& name) {
  const std::string path = Files::instance().fullPathForFilename(name);
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

const std::string& assetKey(const std::string& name) {
  static const std::string missing;
  FoundKeys& found = foundKeys();
  const uint64_t version = Files::instance().getSearchPathsVersion();
  if (version != found.searchPathsVersion) {
    found.byName.clear();
    found.searchPathsVersion = version;
  }
  if (const auto it = found.byName.find(name); it != found.byName.end()) return it->second;
  std::string key = lookUp(name);
  if (key.empty()) return missing;
  return found.byName.emplace(name, std::move(key)).first->second;
}

void forgetAssetKeys() { foundKeys().byName.clear(); }

}  // namespace engine
