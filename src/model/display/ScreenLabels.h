#pragma once
// The main screen's captions: the two fonts and the two black shadows every label of the screen
// carries (soft: offset (1, -1) blurred 2; hard: offset (2, -2) without blur).
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/text/Label.h"

namespace screen_text {

inline constexpr const char* kTextFont = "fonts/NotoSansCJKkr-Regular.otf";
inline constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";

enum class Shadow { Soft, Hard };

// A label of the font and size in the colour, with the shadow; null when no font opens.
engine::Label* makeLabel(const std::string& text, const char* font, float size, const engine::Color3B& colour,
                         Shadow shadow, const engine::Size& box = engine::Size(),
                         engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT,
                         engine::TextVAlignment vAlign = engine::TextVAlignment::TOP);

// The first "%d" of a text filled with the number, the rest of the text taken as it stands (texts
// come from the string table and are no format of ours).
std::string withNumber(std::string text, long long number);
// The first "%s" of a text filled with the value, the same way.
std::string withText(std::string text, const std::string& value);

}  // namespace screen_text
