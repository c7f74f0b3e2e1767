#pragma once
#include <optional>
#include <string>

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The image size from a PNG file's signature and IHDR chunk; no pixel data is read.
// Empty when the file is missing, too short or not a PNG.
std::optional<PixelSize> readPngSize(const std::string& path);

}  // namespace engine
