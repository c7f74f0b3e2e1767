#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf {

// Decoding of UTF-8 that may be invalid (names from a server): each maximal ill-formed part of a
// sequence (a stray continuation byte, a truncated sequence, an overlong form, a surrogate, a value
// past U+10FFFF) reads as one U+FFFD, and decoding goes on with the next byte.
constexpr char32_t REPLACEMENT = 0xFFFD;

std::u32string toUtf32(std::string_view utf8);
// The same into `out`, which keeps its room.
void toUtf32(std::string_view utf8, std::u32string& out);
std::u16string toUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);
std::string toUtf8(std::u32string_view codePoints);

// Code points in the text, counting each ill-formed part as one.
size_t codePointCount(std::string_view utf8);
// The leading bytes of the text that hold at most `maxCodePoints` code points, as they stand.
std::string_view cutToCodePoints(std::string_view utf8, size_t maxCodePoints);
// The leading part of at most `maxUnits` UTF-16 units; a surrogate pair that does not fit is left
// out whole.
std::u16string_view cutToUnits(std::u16string_view utf16, size_t maxUnits);

}  // namespace engine::utf
