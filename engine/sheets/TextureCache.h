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
  // The same for one page of a sheet that comes as several images.
  Texture2D* addPage(const std::string& fileName, const std::string& sheetPath);
  // The cached texture of that image, or null; never loads.
  Texture2D* getTextureForKey(const std::string& fileName) const;
  // Forgets the textures that nothing but this cache holds.
  void removeUnusedTextures();
  // The images held, a sheet's pages counted once: they come and go with their sheet, so a count
  // that watches for images piling up is not moved by how many pages a sheet is cut into.
  size_t getImageCount() const;

 private:
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by full path
  std::unordered_map<std::string, std::string> pageSheet_;       // a page's full path -> its sheet
};

}  // namespace engine
