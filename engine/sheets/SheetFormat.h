#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/sheets/Plist.h"

namespace engine {

// One frame of a sheet as its plist describes it (see SpriteFrame for the meaning of the fields).
struct FrameDescription {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
  std::vector<std::string> aliases;
  // The image the frame lies on: an index into the sheet's pages when it has them.
  size_t page = 0;
};

struct SheetDescription {
  std::vector<FrameDescription> frames;
  // Image names from the metadata, in the order to try them; relative to the plist.
  std::vector<std::string> textureNames;
  // A sheet may come as several images ("pages" in the metadata, relative to the plist), so that
  // a screen uploads only the pages of the frames it shows; empty for a sheet of one image.
  std::vector<std::string> pages;
};

// Reads a sheet plist of format 0 to 3; empty when any part of it is malformed, so that a damaged
// sheet registers nothing rather than frames with made-up sizes.
std::optional<SheetDescription> readSheet(const PlistValue& root);

}  // namespace engine
