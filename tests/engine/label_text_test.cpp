/*
 * Tests the text steps that need no font: UTF-8 to UTF-32 conversion, line breaking, and telling
 * scripts and languages apart. breakLines takes UTF-32 text, a width and a TextMeasure, which
 * pairs an exact measure of a UTF-8 run with a rough estimate per character, and returns lines
 * holding UTF-8 text and their width. A made-up measure of 10 per code point replaces a real font,
 * so a width of 40 means four characters. The breaking tables run under several estimates, because
 * the estimate must not influence the result.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/Scripts.h"
#include "engine/util/Utf.h"

using namespace engine;

namespace {

// The replacement character U+FFFD as UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";

// Every code point is 10 wide, so the expected lines can be read off the widths.
float monospace(std::string_view utf8) { return 10.f * static_cast<float>(utf::toUtf32(utf8).size()); }

// The estimate only guides the search: a good one, one far too small and one far too large must
// all give the same lines.
const TextMeasure kMeasures[] = {
    {monospace, [](char32_t) { return 10.f; }},
    {monospace, [](char32_t) { return 0.5f; }},
    {monospace, [](char32_t) { return 95.f; }},
};

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(line.text);
  return out;
}

}  // namespace

TEST(Utf8, IllFormedPartsBecomeOneReplacementEach) {
  // Bytes that begin a valid sequence but are cut short count as one part, so E2 82 gives one
  // replacement. Bytes that can never belong together count singly: ED may not be followed by A0,
  // so the surrogate ED A0 80 gives three.
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"valid mixed", "a\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80", "a\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80"},
      {"stray continuation", "a\x80z", "a" + kFffd + "z"},
      {"cut at the end", "a\xE2\x82", "a" + kFffd},
      {"cut before ascii", "\xF0\x9F\x98" "A", kFffd + "A"},
      {"overlong", "\xC0\xAF", kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"invalid lead", "\xFF", kFffd},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf::toUtf8(utf::toUtf32(c.in)), c.out) << c.name;
  }
  // The round trip above would also pass if both directions shared a mistake, so one decoded value
  // is checked directly.
  EXPECT_EQ(utf::toUtf32("\xE4\xB8\x96"), std::u32string(U"\u4E16"));
}

TEST(LineBreaker, BreaksAtNewlinesAndWrapsAtTheWidth) {
  const struct {
    const char* name;
    std::u32string text;
    // Zero means no limit, so the text then breaks at newlines alone. A width below one glyph
    // still puts one character on each line, which keeps the breaking moving forward.
    float width;
    // Empty text has no lines at all, while a newline at the end adds an empty last line.
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", U"", 100, {}},
      {"no width never wraps", U"aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"newlines", U"a\nb", 0, {"a", "b"}},
      {"trailing newline", U"a\n", 0, {"a", ""}},
      {"at spaces", U"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"spaces swallowed", U"aaa    bbb", 40, {"aaa", "bbb"}},
      {"exact fit", U"aaa bbb", 70, {"aaa bbb"}},
      {"long word cut", U"abcdefgh", 35, {"abc", "def", "gh"}},
      {"word after a short one", U"a bcdefgh", 50, {"a", "bcdef", "gh"}},
      {"leading spaces kept", U"  abcdef", 40, {"  ab", "cdef"}},
      {"narrower than a glyph", U"abc", 5, {"a", "b", "c"}},
      {"cjk between any", U"世界世界世界", 40, {"世界世界", "世界"}},
      {"hangul", U"안녕하세요", 30, {"안녕하", "세요"}},
      {"latin then cjk", U"ab世界", 30, {"ab世", "界"}},
      {"cjk fills the line after a word", U"ab 世界世界", 50, {"ab 世界", "世界"}},
      {"wrap inside a paragraph only", U"aa bb\ncc dd", 30, {"aa", "bb", "cc", "dd"}},
      {"korean at spaces, not inside a word", U"스킬은 남습니다", 50, {"스킬은", "남습니다"}},
      {"korean word wider than the line", U"가 나다라마바사", 30, {"가", "나다라", "마바사"}},
      {"japanese never before a closing mark", U"世界世界。世界", 40, {"世界世", "界。世界"}},
      {"japanese never before a small kana", U"世界キャラ", 30, {"世界", "キャラ"}},
      {"japanese never after an opening bracket", U"世界世「世界」", 40, {"世界世", "「世界」"}},
      {"japanese at a closing bracket then a stop", U"世界」。世界", 30, {"世", "界」。", "世界"}},
      {"japanese nowhere to break cuts at the width", U"」」」」」", 30, {"」」」", "」」"}},
  };
  // At width 75, "aaa bbb" takes 70 and a further " ccc" would make 110, so the break falls before
  // ccc. At width 40 four Han characters would fit, but if the next is a closing mark the break
  // moves one character back so that the mark does not start a line.
  for (const auto& c : cases) {
    for (size_t m = 0; m < std::size(kMeasures); ++m) {
      EXPECT_EQ(texts(breakLines(c.text, c.width, kMeasures[m])), c.lines) << c.name << ", estimate " << m;
    }
  }
}

TEST(LineBreaker, LineWidthsAreMeasuredWithoutTheSwallowedSpaces) {
  // One or more of the spaces would still fit after "aaa" in 45, yet the width reported is 30:
  // trailing spaces must not count, or aligned lines would sit off-centre.
  const auto lines = breakLines(U"aaa   bb", 45, kMeasures[0]);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].width, 30);
  EXPECT_FLOAT_EQ(lines[1].width, 20);
}

TEST(LineBreaker, CjkRanges) {
  EXPECT_TRUE(isCjk(U'한'));
  EXPECT_TRUE(isCjk(U'あ'));
  EXPECT_TRUE(isCjk(U'世'));
  EXPECT_TRUE(isCjk(U'、'));
  EXPECT_FALSE(isCjk(U'a'));
  EXPECT_FALSE(isCjk(U'é'));
}

// Digits, punctuation and Latin letters do not decide against Korean or Japanese: "HP 회복" is
// Korean despite its Latin start. Text with none of the deciding letters, the empty text included,
// falls back to English.
TEST(LineBreaker, TheLettersTellTheLanguage) {
  const struct {
    std::u32string text;
    LanguageType language;
  } cases[] = {
      {U"", LanguageType::ENGLISH},
      {U"Lv. 12 / 3,400", LanguageType::ENGLISH},
      {U"%s 스킬을 배웠습니다.", LanguageType::KOREAN},
      {U"HP 회복", LanguageType::KOREAN},
      {U"%sを習得しました。", LanguageType::JAPANESE},
      {U"全体魔法", LanguageType::JAPANESE},  // Han alone is Japanese: Korean texts here use Hangul
      {U"ｶﾀｶﾅ", LanguageType::JAPANESE},
      {U"ﾡ", LanguageType::KOREAN},  // half-width Hangul
  };
  for (const auto& c : cases) EXPECT_EQ(textLanguage(c.text), c.language) << utf::toUtf8(c.text);
}

TEST(LineBreaker, LongParagraphsWrapGreedilyWhateverTheEstimate) {
  std::u32string text;
  // Word lengths cycle through 1 to 7 and the letters through the alphabet, so i = 8 adds "ii" and
  // a space. The varied lengths make the lines end at different distances from the limit.
  for (int i = 0; i < 80; ++i) text += std::u32string(1 + i % 7, U'a' + static_cast<char32_t>(i % 26)) + U" ";
  const float width = 230;
  const auto lines = breakLines(text, width, kMeasures[0]);
  ASSERT_GT(lines.size(), 10u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].width, width);
    // Greedy: the next line's first word would not have fitted on this one.
    if (i + 1 < lines.size()) {
      // When the next line is a single word, find returns npos and substr takes the whole line.
      const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
      EXPECT_GT(monospace(lines[i].text + " " + next), width) << i;
    }
  }
  // These estimates are 0.5 and 95 against a true 10, so the search starts far off in either
  // direction and must still end at the same breaks.
  EXPECT_EQ(texts(breakLines(text, width, kMeasures[1])), texts(lines));
  EXPECT_EQ(texts(breakLines(text, width, kMeasures[2])), texts(lines));
}
