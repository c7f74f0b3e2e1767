#include "engine/text/FontFaces.h"

#include "engine/io/Files.h"

namespace engine {

namespace {

constexpr const char* kCjkCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkKoreanFace = 1;

// The game's fonts are not shipped with the system; these installed faces take their place.
struct FontMapping {
  const char* fontFile;
  const char* systemPath;
  int faceIndex;
};
constexpr FontMapping kFontMappings[] = {
    {"fonts/NotoSansCJKkr-Regular.otf", kCjkCollection, kCjkKoreanFace},
    {"fonts/TrebuchetMSBoldItalic.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf", 0},
};

}  // namespace

std::vector<FontFace> facesForFont(const std::string& fontFile) {
  std::vector<FontFace> faces;
  if (const std::string asset = Files::instance().fullPathForFilename(fontFile); !asset.empty()) {
    faces.push_back({asset, 0});
  }
  for (const FontMapping& mapping : kFontMappings) {
    if (fontFile == mapping.fontFile) faces.push_back({mapping.systemPath, mapping.faceIndex});
  }
  return faces;
}

const std::vector<FontFace>& fallbackFaces() {
  static const std::vector<FontFace> faces = {
      {kCjkCollection, kCjkKoreanFace},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
  };
  return faces;
}

}  // namespace engine
