#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/sheets/Texture2D.h"

namespace engine {

// Textures by the full path of their image, shared by everything that asks for the same file.
class TextureCache {
 public:
  static TextureCache* getInstance();
  // Drops every cached texture (tests start each case with an empty cache).
  static void destroyInstance();

  // The texture of an image found through the asset search paths; null when it is missing or no PNG.
  Texture2D* addImage(const std::string& fileName);
  // The cached texture of that image, or null; never loads.
  Texture2D* getTextureForKey(const std::string& fileName) const;
  // Forgets the textures that nothing but this cache holds.
  void removeUnusedTextures();
  size_t getTextureCount() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by full path
};

}  // namespace engine
