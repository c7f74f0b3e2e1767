#include "engine/text/LineBreaker.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct Range {
  char32_t first, last;
};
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

bool isSpace(char32_t c) { return c == U' '; }

// A break may fall before position b (0 < b < size).
bool canBreakBefore(std::u32string_view line, size_t b) {
  return isSpace(line[b]) || isSpace(line[b - 1]) || isCjk(line[b]) || isCjk(line[b - 1]);
}

float widthOf(std::u32string_view text, const MeasureText& measure) { return measure(encodeUtf8(text)); }

void wrapParagraph(std::u32string_view line, float maxWidth, const MeasureText& measure, std::vector<TextLine>& out) {
  size_t start = 0;
  while (true) {
    const std::u32string_view rest = line.substr(start);
    const float restWidth = widthOf(rest, measure);
    if (restWidth <= maxWidth) {
      out.push_back({encodeUtf8(rest), restWidth});
      return;
    }
    // The longest prefix that fits, found by bisection; one code point when none fits.
    size_t fit = 1, tooLong = rest.size();
    while (tooLong - fit > 1) {
      const size_t mid = fit + (tooLong - fit) / 2;
      (widthOf(rest.substr(0, mid), measure) <= maxWidth ? fit : tooLong) = mid;
    }
    // The last break within it that leaves something on the line; else cut the word.
    const size_t firstInk = std::min(rest.find_first_not_of(U' '), rest.size());
    size_t cut = fit;
    while (cut > firstInk && !canBreakBefore(rest, cut)) --cut;
    if (cut <= firstInk) cut = fit;
    size_t end = cut;
    while (end > 0 && isSpace(rest[end - 1])) --end;
    const std::u32string_view shown = rest.substr(0, end);
    out.push_back({encodeUtf8(shown), widthOf(shown, measure)});
    start += cut;
    while (start < line.size() && isSpace(line[start])) ++start;
    if (start == line.size()) return;
  }
}

}  // namespace

bool isCjk(char32_t c) {
  for (const Range& r : kCjkRanges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

std::vector<TextLine> breakLines(std::u32string_view text, float maxWidth, const MeasureText& measure) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(U'\n', start);
    const std::u32string_view paragraph = text.substr(start, newline == std::u32string_view::npos ? std::u32string_view::npos : newline - start);
    if (maxWidth > 0) {
      wrapParagraph(paragraph, maxWidth, measure, lines);
    } else {
      lines.push_back({encodeUtf8(paragraph), widthOf(paragraph, measure)});
    }
    if (newline == std::u32string_view::npos) return lines;
    start = newline + 1;
  }
}

}  // namespace engine
