/*
 * Converts between UTF-8, UTF-16 and UTF-32 and cuts text without splitting a character. Whatever
 * reads UTF-8 here goes through decodeNext, so the conversions, the count and the cut agree on
 * where a code point or an ill-formed part ends. Whatever writes UTF-8 goes through appendUtf8,
 * which replaces values that have no valid encoding, so the result is well-formed for any input.
 */
#include "engine/util/Utf.h"

namespace engine::utf {

namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at text[i], moving i past it. The bounds of the second byte exclude overlong forms,
// surrogates and values past U+10FFFF, so that a bad sequence stops at its first wrong byte.
char32_t decodeNext(std::string_view text, size_t& i) {
  // The caller must ensure i < text.size(). The lead byte is consumed even when it is bad, so the
  // loops over decodeNext advance on each call and end.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int follow = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    follow = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    follow = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return REPLACEMENT;
  }
  for (int k = 0; k < follow; ++k) {
    if (i >= text.size()) return REPLACEMENT;
    const auto byte = static_cast<unsigned char>(text[i]);
    // The wrong byte is not consumed, since it may start the next character: E2 82 41 reads as
    // U+FFFD and then 'A'.
    if (byte < lo || byte > hi) return REPLACEMENT;
    cp = (cp << 6) | (byte & 0x3F);
    ++i;
    // The narrowed bounds hold for the second byte only; later ones may be anything from 80 to BF.
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u32string toUtf32(std::string_view utf8) {
  std::u32string out;
  toUtf32(utf8, out);
  return out;
}

void toUtf32(std::string_view utf8, std::u32string& out) {
  out.clear();
  // A code point takes at least one byte, so the byte count is an upper bound and the loop never
  // reallocates.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out += decodeNext(utf8, i);
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeNext(utf8, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
      // give DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      // A lone surrogate is turned into U+FFFD by appendUtf8.
      appendUtf8(out, u);
    }
  }
  return out;
}

std::string toUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) appendUtf8(out, cp);
  return out;
}

size_t codePointCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++count) decodeNext(utf8, i);
  return count;
}

std::string_view cutToCodePoints(std::string_view utf8, size_t maxCodePoints) {
  size_t i = 0;
  for (size_t taken = 0; taken < maxCodePoints && i < utf8.size(); ++taken) decodeNext(utf8, i);
  return utf8.substr(0, i);
}

std::u16string_view cutToUnits(std::u16string_view utf16, size_t maxUnits) {
  if (maxUnits >= utf16.size()) return utf16;
  // The early return above guarantees that utf16[maxUnits] exists. Stepping back drops the high
  // half of a pair the cut would split, so a limit of 1 on a single pair gives an empty view.
  if (maxUnits > 0 && isHighSurrogate(utf16[maxUnits - 1]) && isLowSurrogate(utf16[maxUnits])) --maxUnits;
  return utf16.substr(0, maxUnits);
}

}  // namespace engine::utf
