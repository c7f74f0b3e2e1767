#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BackendHandle.h"

namespace engine {

// An image known by its file and pixel size. No pixels are loaded here: the drawing backend uploads
// them on first use and keeps its texture in the backend handle, released with this object.
class Texture2D : public Ref {
 public:
  enum class PixelFormat { RGBA8888, RGBA4444, RGB5A1, RGB565, RGB888, A8 };

  // The format new textures are to be uploaded in; recorded for the backend, nothing converts yet.
  static void setDefaultAlphaPixelFormat(PixelFormat format);
  static PixelFormat getDefaultAlphaPixelFormat();

  // Reads the size from the PNG header of the file at fullPath; false when it is missing or no PNG.
  bool init(const std::string& fullPath);

  const std::string& getPath() const { return path_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  PixelFormat getPixelFormat() const { return format_; }
  BackendHandle& getBackendHandle() { return backend_; }

 private:
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  BackendHandle backend_;
};

}  // namespace engine
