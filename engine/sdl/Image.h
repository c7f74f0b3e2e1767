#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: 8-bit RGBA, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  bool empty() const { return rgba.empty(); }
};

// PNG files through SDL_image. Saving encodes in memory and writes the file whole (temporary file,
// sync, rename): on failure (false, and why in whyNot) nothing is left at the path but what was there
// before, and a path that holds anything but a regular file is refused. Loading an unreadable file
// gives an empty image.
bool savePng(const Image& image, const std::string& path, std::string* whyNot = nullptr);
Image loadPng(const std::string& path);

}  // namespace engine
