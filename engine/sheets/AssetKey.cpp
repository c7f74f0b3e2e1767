#include "engine/sheets/AssetKey.h"

#include <filesystem>

#include "engine/io/Files.h"

namespace engine {

std::string assetKey(const std::string& name) {
  const std::string path = Files::instance().fullPathForFilename(name);
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace engine
