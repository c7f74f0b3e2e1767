/*
 * Keeps one texture per resolved image path, so file names that resolve alike share an object.
 * Sheet pages load the same way and are also noted in a second map, which serves only the count.
 * Both maps use the same full path as key and are trimmed together.
 */
#include "engine/sheets/TextureCache.h"

#include <unordered_set>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/sheets/AssetKey.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
  if (!instance) instance = new TextureCache();
  return instance;
}

void TextureCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
  const std::string& path = assetKey(fileName);
  if (path.empty()) {
    noteMissingAsset("image \"" + fileName + "\"");
    return nullptr;
  }
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  Texture2D* texture = create<Texture2D>(path);
  // A failure is not cached, so the next request for this image tries the file again.
  if (!texture) {
    warnOnce("image \"" + fileName + "\" is not a PNG file");
    return nullptr;
  }
  textures_.emplace(path, texture);
  return texture;
}

Texture2D* TextureCache::addPage(const std::string& fileName, const std::string& sheetPath) {
  Texture2D* page = addImage(fileName);
  if (page) pageSheet_[page->getPath()] = sheetPath;
  return page;
}

size_t TextureCache::getImageCount() const {
  std::unordered_set<std::string> images;
  for (const auto& [path, texture] : textures_) {
    const auto sheet = pageSheet_.find(path);
    // Two pages of one sheet plus one lone image leave two entries, so the count is 2, not 3.
    images.insert(sheet == pageSheet_.end() ? path : sheet->second);
  }
  return images.size();
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
  const auto it = textures_.find(assetKey(fileName));
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->getReferenceCount() == 1) {
      // Goes before the erase below, which destroys the key that it->first refers to.
      pageSheet_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
