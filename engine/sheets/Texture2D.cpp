/*
 * Fills a texture's path, size and format from the PNG header alone, without decoding pixels.
 */
#include "engine/sheets/Texture2D.h"

#include "engine/sheets/PngHeader.h"

namespace engine {

namespace {
Texture2D::PixelFormat defaultFormat = Texture2D::PixelFormat::RGBA8888;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { defaultFormat = format; }

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return defaultFormat; }

bool Texture2D::init(const std::string& fullPath) {
  const auto size = readPngSize(fullPath);
  if (!size) return false;
  path_ = fullPath;
  width_ = size->width;
  height_ = size->height;
  // Copied now, so a later change of the default does not touch textures already initialised.
  format_ = defaultFormat;
  return true;
}

}  // namespace engine
