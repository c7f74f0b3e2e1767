#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
  std::string text;  // valid UTF-8
  float width = 0.f;
};

struct TextMeasure {
  // The exact advance width of one line of UTF-8 text (shaped, so it can be costly).
  std::function<float(std::string_view utf8)> width;
  // A cheap estimate of one code point's advance; it only guides where to measure exactly.
  std::function<float(char32_t codePoint)> advance;
};

// Splits text into lines at '\n' and, when maxWidth > 0, wraps each line to that width by the rules
// of the text's language (textLanguage): at spaces (which the break swallows); in Japanese also
// between code points where CJK text meets, never before a closing mark such as 。、」） nor after
// an opening bracket such as 「（; for a word wider than the line, between any two code points.
// Korean breaks only at spaces. A line always takes at least one code point, so the result is
// finite however narrow the width. Empty text has no lines.
std::vector<TextLine> breakLines(std::u32string_view text, float maxWidth, const TextMeasure& measure);
// The same into `lines`, which is emptied first and keeps its room (a label laid out every frame).
void breakLines(std::u32string_view text, float maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines);

}  // namespace engine
