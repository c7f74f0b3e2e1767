/*
 * Picks the limit from the name's first UTF-16 unit alone, then cuts in UTF-16 and converts the
 * result back to UTF-8.
 */
#include "arena/ArenaNickname.h"

#include "engine/util/Utf.h"

namespace arena_nickname {
namespace {

struct Block {
  char16_t first;
  char16_t last;
};

// Both ends are inclusive. Surrogates (0xD800 to 0xDFFF) lie outside every block, so a name
// starting with a supplementary-plane character gets the longer limit.
constexpr Block kCjkBlocks[] = {
    {0x2E80, 0x2FDF}, {0x2FF0, 0x9FBF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
};

}  // namespace

bool isCjkUnit(char16_t unit) {
  for (const Block& block : kCjkBlocks) {
    if (unit >= block.first && unit <= block.last) return true;
  }
  return false;
}

std::string cut(const std::string& typed) {
  const std::u16string units = engine::utf::toUtf16(typed);
  if (units.empty()) return std::string();
  const size_t length = isCjkUnit(units.front()) ? kCjkUnits : kOtherUnits;
  return engine::utf::toUtf8(engine::utf::cutToUnits(units, length));
}

}  // namespace arena_nickname
