#include <gtest/gtest.h>

#include "engine/util/Utf.h"

using namespace engine;

TEST(Utf, ValidTextRoundTrips) {
  for (const char* text : {"", "plain ascii", "안녕하세요", "こんにちは世界", "mix 가😀b", "\xF4\x8F\xBF\xBF", "\x7F\xC2\x80"}) {
    const std::u16string u16 = utf::toUtf16(text);
    EXPECT_EQ(utf::toUtf8(u16), text);
    EXPECT_EQ(utf::toUtf8(utf::toUtf32(text)), text);
  }
  EXPECT_EQ(utf::toUtf16("a😀"), (std::u16string{u'a', 0xD83D, 0xDE00}));
  EXPECT_EQ(utf::toUtf32("가😀"), (std::u32string{0xAC00, 0x1F600}));
}

TEST(Utf, InvalidUtf8ReadsAsReplacementPerMaximalPart) {
  constexpr char16_t R = 0xFFFD;
  struct Case {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"\x80", {R}},
      {"a\xFF" "b", {u'a', R, u'b'}},
      {"\xC0\xAF", {R, R}},                  // overlong lead, then a stray continuation
      {"\xE0\x80\xAF", {R, R, R}},           // overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},           // an encoded surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},    // past U+10FFFF
      {"\xE2\x82", {R}},                     // truncated at the end
      {"\xE2\x82" "a", {R, u'a'}},           // truncated before a new character
      {"\xF0\x9F\x98" "x", {R, u'x'}},
      {std::string("\0", 1), {u'\0'}},
      // The example of the Unicode standard's recommended practice.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", {u'a', R, R, R, u'b', R, u'c', R, R, u'd'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf::toUtf16(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(utf::codePointCount(c.bytes), c.expected.size());
    // What comes out is valid and stays the same through another round.
    const std::string clean = utf::toUtf8(utf::toUtf16(c.bytes));
    EXPECT_EQ(utf::toUtf8(utf::toUtf16(clean)), clean);
  }
}

TEST(Utf, LoneSurrogatesBecomeReplacement) {
  const std::string R = "\xEF\xBF\xBD";
  EXPECT_EQ(utf::toUtf8(std::u16string{0xD800}), R);
  EXPECT_EQ(utf::toUtf8(std::u16string{u'a', 0xDC00, u'b'}), "a" + R + "b");
  EXPECT_EQ(utf::toUtf8(std::u16string{0xDE00, 0xD83D}), R + R);  // a pair in the wrong order
  EXPECT_EQ(utf::toUtf8(std::u16string{u'x', 0xD83D}), "x" + R);
  EXPECT_EQ(utf::toUtf8(std::u32string{0xD800, 0x110000, u'k'}), R + R + "k");
}

TEST(Utf, UnitCutsNeverSplitASurrogatePair) {
  const std::u16string text = utf::toUtf16("a😀b😀");  // a, pair, b, pair: 6 units
  ASSERT_EQ(text.size(), 6u);
  struct Case {
    size_t max;
    const char* expected;
  } cases[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "a😀"}, {4, "a😀b"}, {5, "a😀b"}, {6, "a😀b😀"}, {99, "a😀b😀"}};
  for (const auto& c : cases) EXPECT_EQ(utf::toUtf8(utf::cutToUnits(text, c.max)), c.expected) << c.max;
  // A lone high surrogate at the cut is not half of a pair: it stays.
  const std::u16string lone{u'a', 0xD83D, u'b'};
  EXPECT_EQ(utf::cutToUnits(lone, 2), std::u16string_view(lone).substr(0, 2));
}

TEST(Utf, CodePointCutsAndCounts) {
  EXPECT_EQ(utf::codePointCount("a😀가"), 3u);
  EXPECT_EQ(utf::cutToCodePoints("가나다라", 2), "가나");
  EXPECT_EQ(utf::cutToCodePoints("a😀가", 2), "a😀");
  EXPECT_EQ(utf::cutToCodePoints("short", 20), "short");
  EXPECT_EQ(utf::cutToCodePoints("abc", 0), "");
  // Bad bytes count as one each and are kept as they stand.
  EXPECT_EQ(utf::cutToCodePoints("a\xFF" "b", 2), "a\xFF");
  EXPECT_EQ(utf::cutToCodePoints("\xE2\x82" "ab", 1), "\xE2\x82");
}
