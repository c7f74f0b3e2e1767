/*
 * Makes the screen's captions and fills numbers or names into their texts. Both fill functions
 * share one helper that replaces text directly, so other percent signs in a text do no harm.
 */
#include "model/display/ScreenLabels.h"

namespace screen_text {

engine::Label* makeLabel(const std::string& text, const char* font, float size, const engine::Color3B& colour,
                         Shadow shadow, const engine::Size& box, engine::TextHAlignment hAlign,
                         engine::TextVAlignment vAlign) {
  engine::Label* label = engine::Label::createWithTTF(text, font, size, box, hAlign, vAlign);
  if (!label) return nullptr;
  label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
  if (shadow == Shadow::Soft) {
    label->enableShadow(engine::Color4B::BLACK, engine::Size(1, -1), 2);
  } else {
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
  }
  return label;
}

namespace {
// Replaces two characters, so token must be two long: "Lv %d" with 12 becomes "Lv 12". A text
// without the token comes back unchanged, and the value is dropped.
std::string fill(std::string text, const char* token, const std::string& value) {
  const size_t at = text.find(token);
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}
}  // namespace

std::string withNumber(std::string text, long long number) { return fill(std::move(text), "%d", std::to_string(number)); }

std::string withText(std::string text, const std::string& value) { return fill(std::move(text), "%s", value); }

}  // namespace screen_text
