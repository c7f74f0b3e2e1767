#pragma once
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code points of UTF-8 text. Each ill-formed part (a maximal subpart, as Unicode recommends:
// a stray byte, a cut sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one
// U+FFFD, so that text from outside never breaks layout or measuring.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine
