/*
 * Turns a font name and a language into an ordered list of candidate faces, from fixed tables and
 * one asset lookup; nothing is opened here, so a listed system path may not exist and the caller
 * tries each in turn.
 */
#include "engine/text/FontFaces.h"

#include "engine/io/Files.h"

namespace engine {

namespace {

constexpr const char* kCjkCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkJapaneseFace = 0;
constexpr int kCjkKoreanFace = 1;
constexpr const char* kCjkFont = "fonts/NotoSansCJKkr-Regular.otf";

// The game's fonts are not shipped with the system; these installed faces take their place.
struct FontMapping {
  const char* fontFile;
  const char* systemPath;
  int faceIndex;
};
constexpr FontMapping kFontMappings[] = {
    {kCjkFont, kCjkCollection, kCjkKoreanFace},
    {"fonts/TrebuchetMSBoldItalic.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf", 0},
};

// Every language but Japanese gets the Korean face.
FontFace cjkFace(LanguageType language) {
  return {kCjkCollection, language == LanguageType::JAPANESE ? kCjkJapaneseFace : kCjkKoreanFace};
}

}  // namespace

std::vector<FontFace> facesForFont(const std::string& fontFile, LanguageType language) {
  std::vector<FontFace> faces;
  // Japanese text in this font yields collection face 0, the asset if found, then face 1.
  if (fontFile == kCjkFont && language == LanguageType::JAPANESE) faces.push_back(cjkFace(language));
  if (const std::string asset = Files::instance().fullPathForFilename(fontFile); !asset.empty()) {
    faces.push_back({asset, 0});
  }
  for (const FontMapping& mapping : kFontMappings) {
    if (fontFile == mapping.fontFile) faces.push_back({mapping.systemPath, mapping.faceIndex});
  }
  // Empty for an unmapped name without an asset, which leaves the caller to fallbackFaces.
  return faces;
}

std::vector<FontFace> fallbackFaces(LanguageType language) {
  return {cjkFace(language), {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}};
}

}  // namespace engine
