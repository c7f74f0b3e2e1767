#include "engine/text/LineBreaker.h"

#include <algorithm>

#include "engine/text/Scripts.h"
#include "engine/util/Utf.h"

namespace engine {

namespace {

bool isSpace(char32_t c) { return c == U' '; }

// A break may fall before position b (0 < b < size): at a space in every language; in Japanese
// also between two code points where CJK text meets, but not before a closing mark nor after an
// opening bracket. Korean is written with spaces between words and breaks only there.
bool canBreakBefore(std::u32string_view line, size_t b, LanguageType language) {
  if (isSpace(line[b]) || isSpace(line[b - 1])) return true;
  if (language != LanguageType::JAPANESE) return false;
  return (isCjk(line[b]) || isCjk(line[b - 1])) && !neverStartsLine(line[b]) && !neverEndsLine(line[b - 1]);
}

float widthOf(std::u32string_view text, const TextMeasure& measure) { return measure.width(utf::toUtf8(text)); }

// The number of leading code points of text that fit in maxWidth: all of them when the whole text
// fits, and at least one. The estimated advances give a first guess; exact measures gallop out from
// it to bracket the answer and then bisect, so a good guess costs two measures of about one line.
size_t fittingPrefix(std::u32string_view text, float maxWidth, const TextMeasure& measure) {
  if (text.empty()) return 0;
  const auto fits = [&](size_t n) { return widthOf(text.substr(0, n), measure) <= maxWidth; };
  size_t guess = 0;
  for (float sum = 0; guess < text.size(); ++guess) {
    sum += measure.advance(text[guess]);
    if (sum > maxWidth) break;
  }
  guess = std::clamp<size_t>(guess, 1, text.size());
  size_t fit, tooLong;  // fit may be 1 without fitting: one code point is always taken
  if (fits(guess)) {
    fit = guess;
    for (size_t step = 1;; step *= 2) {
      if (fit == text.size()) return fit;
      const size_t next = std::min(fit + step, text.size());
      if (!fits(next)) {
        tooLong = next;
        break;
      }
      fit = next;
    }
  } else {
    tooLong = guess;
    size_t step = 1;
    while (tooLong > step && !fits(tooLong - step)) {
      tooLong -= step;
      step *= 2;
    }
    fit = tooLong > step ? tooLong - step : 1;
  }
  while (tooLong - fit > 1) {
    const size_t mid = fit + (tooLong - fit) / 2;
    (fits(mid) ? fit : tooLong) = mid;
  }
  return fit;
}

void wrapParagraph(std::u32string_view line, float maxWidth, const TextMeasure& measure, LanguageType language,
                   std::vector<TextLine>& out) {
  size_t start = 0;
  while (true) {
    const std::u32string_view rest = line.substr(start);
    const size_t fit = fittingPrefix(rest, maxWidth, measure);
    // The last break within what fits that leaves something on the line; else cut the word. When
    // everything fits, or only one code point is taken, there is nothing to choose.
    size_t cut = fit;
    if (fit < rest.size()) {
      const size_t firstInk = std::min(rest.find_first_not_of(U' '), rest.size());
      while (cut > firstInk && !canBreakBefore(rest, cut, language)) --cut;
      if (cut <= firstInk) cut = fit;
    }
    size_t end = cut;
    if (cut < rest.size()) {
      while (end > 0 && isSpace(rest[end - 1])) --end;
    }
    const std::u32string_view shown = rest.substr(0, end);
    out.push_back({utf::toUtf8(shown), widthOf(shown, measure)});
    start += cut;
    while (start < line.size() && isSpace(line[start])) ++start;
    if (start >= line.size()) return;
  }
}

}  // namespace

std::vector<TextLine> breakLines(std::u32string_view text, float maxWidth, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  breakLines(text, maxWidth, measure, lines);
  return lines;
}

void breakLines(std::u32string_view text, float maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  const LanguageType language = textLanguage(text);
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(U'\n', start);
    const std::u32string_view paragraph = text.substr(start, newline == std::u32string_view::npos ? std::u32string_view::npos : newline - start);
    if (maxWidth > 0) {
      wrapParagraph(paragraph, maxWidth, measure, language, lines);
    } else {
      lines.push_back({utf::toUtf8(paragraph), widthOf(paragraph, measure)});
    }
    if (newline == std::u32string_view::npos) return;
    start = newline + 1;
  }
}

}  // namespace engine
