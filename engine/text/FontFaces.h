#pragma once
#include <string>
#include <vector>

namespace engine {

// A face of a font file (collections hold several).
struct FontFace {
  std::string path;
  int index = 0;
};

// The faces that stand for a font name, best first: a real file of that name among the assets,
// then the installed face the game's font is mapped to.
std::vector<FontFace> facesForFont(const std::string& fontFile);
// What a label falls back to when none of those opens: a CJK-capable face, then a Latin one.
const std::vector<FontFace>& fallbackFaces();

}  // namespace engine
