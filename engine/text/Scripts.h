#pragma once
#include <string_view>

#include "engine/platform/Device.h"

namespace engine {

// Whether a code point belongs to a script written without spaces between words (Han, kana,
// Hangul and their punctuation and full-width forms).
bool isCjk(char32_t codePoint);
bool isHangul(char32_t codePoint);

// The language a text is written in, as far as its letters tell: any Hangul makes it Korean, else
// any other CJK letter Japanese (the game's Korean texts use no Han), else English. It picks the
// face a CJK font draws with and the line breaking rules.
LanguageType textLanguage(std::u32string_view text);

// Japanese line breaking (kinsoku): closing brackets and marks that never begin a line, and
// opening brackets that never end one.
bool neverStartsLine(char32_t codePoint);
bool neverEndsLine(char32_t codePoint);

}  // namespace engine
