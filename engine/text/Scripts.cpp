#include "engine/text/Scripts.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

struct Range {
  char32_t first, last;
};
bool inRanges(char32_t c, const Range* begin, const Range* end) {
  return std::any_of(begin, end, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

constexpr Range kCjkRanges[] = {
    {0x1100, 0x11FF},   // Hangul Jamo
    {0x2E80, 0x4DBF},   // radicals, CJK symbols and punctuation, kana, Bopomofo, Hangul compatibility, ext. A
    {0x4E00, 0x9FFF},   // unified ideographs
    {0xA960, 0xA97F},   // Hangul Jamo extended A
    {0xAC00, 0xD7FF},   // Hangul syllables, Jamo extended B
    {0xF900, 0xFAFF},   // compatibility ideographs
    {0xFE30, 0xFE4F},   // compatibility forms
    {0xFF00, 0xFFEF},   // half-width and full-width forms
    {0x20000, 0x3FFFF}, // ideographs, supplementary planes
};
constexpr Range kHangulRanges[] = {
    {0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xFFA0, 0xFFDC},
};

// Closing brackets, stops, commas, small kana, the long vowel and iteration marks, and the Latin
// marks that close a phrase.
constexpr std::u32string_view kNeverFirst =
    U"、。，．・：；？！‼⁇⁈⁉ヽヾゝゞ々〻ー゠–〜～"
    U"」』）］｝〕〉》】〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"),.!?:;]}%";
constexpr std::u32string_view kNeverLast = U"「『（［｛〔〈《【〘〖〝‘“｟«([{";

}  // namespace

bool isCjk(char32_t c) { return inRanges(c, std::begin(kCjkRanges), std::end(kCjkRanges)); }

bool isHangul(char32_t c) { return inRanges(c, std::begin(kHangulRanges), std::end(kHangulRanges)); }

LanguageType textLanguage(std::u32string_view text) {
  bool cjk = false;
  for (const char32_t c : text) {
    if (isHangul(c)) return LanguageType::KOREAN;
    cjk = cjk || isCjk(c);
  }
  return cjk ? LanguageType::JAPANESE : LanguageType::ENGLISH;
}

bool neverStartsLine(char32_t c) { return kNeverFirst.find(c) != std::u32string_view::npos; }

bool neverEndsLine(char32_t c) { return kNeverLast.find(c) != std::u32string_view::npos; }

}  // namespace engine
