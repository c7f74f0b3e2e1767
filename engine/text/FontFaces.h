#pragma once
#include <string>
#include <vector>

#include "engine/platform/Device.h"

namespace engine {

// A face of a font file (collections hold several).
struct FontFace {
  std::string path;
  int index = 0;
};

// The faces that stand for a font name when it draws text in a language, best first: a real file
// of that name among the assets, then the installed face the game's font is mapped to. The CJK
// font's name stands for the Korean face, but Japanese text takes the collection's Japanese face
// first: the two draw many Han characters in different forms.
std::vector<FontFace> facesForFont(const std::string& fontFile, LanguageType language);
// What a label falls back to when none of those opens: a CJK-capable face, then a Latin one.
std::vector<FontFace> fallbackFaces(LanguageType language);

}  // namespace engine
