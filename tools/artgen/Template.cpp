/*
 * Expands a name or caption template in one pass from left to right, copying plain characters and
 * swapping each braced token for its value; braces have no escape, so a template cannot spell a
 * literal one.
 */
#include "artgen/Template.h"

#include "artgen/ManifestError.h"

namespace artgen {

namespace {

// Numbers in names are never negative (runs and cell indices start at 0 or above).
std::string padded(int n, int width) {
  // The width is a minimum: 7 at width 3 gives 007, while 1234 stays 1234.
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace

std::string expandTemplate(const std::string& text, const TemplateValues& values, const std::string& where) {
  // Declared to return a string, though it only throws, so that it can stand as an arm of the
  // conditional below.
  auto fail = [&](const std::string& what) -> std::string { throw ManifestError(where + ": " + what + " in \"" + text + "\""); };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') fail("unmatched '}'");
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string::npos) fail("unclosed '{'");
    const std::string token = text.substr(i + 1, close - i - 1);
    i = close;
    if (token == "key" || token == "tag") {
      const std::string* value = token == "key" ? values.key : values.tag;
      out += value ? *value : fail("{" + token + "} has no value here");
    } else if (token == "n" || token == "nn" || token == "nnn") {
      if (!values.number) fail("{" + token + "} has no number here");
      // The token's length is the width: nn with 5 gives 05.
      out += padded(*values.number, static_cast<int>(token.size()));
    } else {
      fail("unknown token {" + token + "}");
    }
  }
  return out;
}

}  // namespace artgen
