#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// What a lead byte starts: the number of continuation bytes and the range allowed for the first of
// them (the narrower ranges exclude overlong forms, surrogates and values past U+10FFFF).
struct LeadByte {
  uint8_t first, last;  // lead byte range
  int continuations;
  uint8_t secondMin, secondMax;
};
constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

const LeadByte* leadFor(uint8_t byte) {
  for (const LeadByte& lead : kLeadBytes) {
    if (byte >= lead.first && byte <= lead.last) return &lead;
  }
  return nullptr;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    const LeadByte* lead = leadFor(byte);
    if (!lead) {
      out.push_back(REPLACEMENT_CHARACTER);
      ++i;
      continue;
    }
    // Lead bits: 5 for two-byte, 4 for three-byte, 3 for four-byte sequences.
    char32_t cp = byte & (0x3Fu >> lead->continuations);
    size_t next = i + 1;
    bool complete = true;
    for (int k = 0; k < lead->continuations; ++k, ++next) {
      const uint8_t min = k == 0 ? lead->secondMin : 0x80;
      const uint8_t max = k == 0 ? lead->secondMax : 0xBF;
      if (next >= text.size() || static_cast<uint8_t>(text[next]) < min || static_cast<uint8_t>(text[next]) > max) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(text[next]) & 0x3Fu);
    }
    // An incomplete sequence is replaced as a whole; the byte that broke it starts afresh.
    out.push_back(complete ? cp : REPLACEMENT_CHARACTER);
    i = next;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT_CHARACTER;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) appendUtf8(out, cp);
  return out;
}

}  // namespace engine
