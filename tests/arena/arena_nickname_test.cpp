// The cut of a new arena nickname: 12 UTF-16 units after a CJK first character, 16 otherwise, never
// through a surrogate pair, and always valid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/Utf.h"
#include "arena/ArenaNickname.h"

namespace {

// A count of zero or less gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The limit is counted in UTF-16 units and chosen by the first character alone. "ab" and then
// Korean has a limit of 16, so 2 letters and 14 syllables stay. "a" and then emoji comes to 1 + 7
// * 2 = 15 units; an eighth emoji would make 17, so it is dropped whole and the name ends one unit
// short of the limit.
TEST(ArenaNicknameCut, CutsByTheFirstCharactersKind) {
  // Three UTF-8 bytes but one UTF-16 unit: a cut at 12 bytes would keep 4 syllables, not 12.
  const std::string hangul = "\xea\xb0\x80";     // U+AC00
  const std::string ideograph = "\xe4\xb8\x80";  // U+4E00
  const std::string emoji = "\xf0\x9f\x98\x80";  // U+1F600, two UTF-16 units
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"20 Korean syllables keep 12", repeat(hangul, 20), repeat(hangul, 12)},
      {"20 ideographs keep 12", repeat(ideograph, 20), repeat(ideograph, 12)},
      {"20 Latin letters keep 16", repeat("a", 20), repeat("a", 16)},
      {"Latin first, then Korean: 16 units", "ab" + repeat(hangul, 20), "ab" + repeat(hangul, 14)},
      {"Korean first, then Latin: 12 units", hangul + repeat("b", 20), hangul + repeat("b", 11)},
      {"a short name stays whole", "Hero", "Hero"},
      {"exactly 16 stays whole", repeat("z", 16), repeat("z", 16)},
      {"a pair that does not fit whole is left out", "a" + repeat(emoji, 10), "a" + repeat(emoji, 7)},
      {"ill-formed bytes become U+FFFD", "ok\xff", "ok\xef\xbf\xbd"},
      {"nothing typed sends nothing", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arena_nickname::cut(c.typed), c.kept) << c.what;
  }
}

TEST(ArenaNicknameCut, TheBlocksEndsAreCjk) {
  // The values come in pairs, the first and last unit of each of five ranges.
  for (char16_t unit : {0x2E80, 0x2FDF, 0x2FF0, 0x9FBF, 0xAC00, 0xD7AF, 0xF900, 0xFAFF, 0xFE30, 0xFE4F}) {
    EXPECT_TRUE(arena_nickname::isCjkUnit(unit)) << std::hex << static_cast<int>(unit);
  }
  // Units just outside those ranges, and a plain Latin letter. 0x2FE0 lies in the gap between the
  // first two ranges.
  for (char16_t unit : {0x2E7F, 0x2FE0, 0x9FC0, 0xABFF, 0xD7B0, 0xFB00, 0xFE50, 0x0041}) {
    EXPECT_FALSE(arena_nickname::isCjkUnit(unit)) << std::hex << static_cast<int>(unit);
  }
}

}  // namespace
