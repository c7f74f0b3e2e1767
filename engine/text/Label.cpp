#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Scripts.h"
#include "engine/util/Utf.h"

namespace engine {

namespace {

// Where a line of width w starts in a box of width boxWidth.
float lineX(TextHAlignment alignment, float boxWidth, float w) {
  switch (alignment) {
    case TextHAlignment::LEFT: return 0.f;
    case TextHAlignment::CENTER: return (boxWidth - w) * 0.5f;
    case TextHAlignment::RIGHT: return boxWidth - w;
  }
  return 0.f;
}

// Where the top of a block of height h lies in a box of height boxHeight.
float blockTop(TextVAlignment alignment, float boxHeight, float h) {
  switch (alignment) {
    case TextVAlignment::TOP: return boxHeight;
    case TextVAlignment::CENTER: return (boxHeight + h) * 0.5f;
    case TextVAlignment::BOTTOM: return h;
  }
  return boxHeight;
}

}  // namespace

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
  font_ = Font::get(fontFile, static_cast<int>(std::lround(fontSize)), textLanguage(utf::toUtf32(text)));
  if (!font_) return false;
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(width, height);
  layout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  layout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  shadow_ = Shadow{true, color, offset, std::max(0, blurRadius)};
  textHandle_.reset();
}

float Label::getLineHeight() const { return font_->getLineHeight(); }

void Label::layout() {
  // Scratch kept between layouts (all on the main thread, none nested): damage numbers are laid
  // out many times a second and would otherwise allocate both each time.
  static std::u32string text;
  static std::vector<TextLine> broken;
  utf::toUtf32(text_, text);
  // The face follows the text's language (a CJK font draws Japanese and Korean Han differently);
  // if that face cannot be opened the label keeps the one it has.
  if (const Font* font = Font::get(fontFile_, font_->getPointSize(), textLanguage(text))) font_ = font;
  const Font* font = font_;
  const TextMeasure measure{[font](std::string_view utf8) { return font->measure(utf8); },
                            [font](char32_t codePoint) { return font->advance(codePoint); }};
  breakLines(text, dimensions_.width, measure, broken);
  const float lineHeight = font_->getLineHeight();
  float textWidth = 0.f;
  for (const TextLine& line : broken) textWidth = std::max(textWidth, line.width);
  const float textHeight = lineHeight * static_cast<float>(broken.size());
  const Size box(dimensions_.width > 0 ? dimensions_.width : std::ceil(textWidth),
                 dimensions_.height > 0 ? dimensions_.height : textHeight);

  const float top = blockTop(vAlignment_, box.height, textHeight);
  lines_.clear();
  lines_.reserve(broken.size());
  for (size_t i = 0; i < broken.size(); ++i) {
    const float y = top - lineHeight * static_cast<float>(i + 1);
    lines_.push_back({std::move(broken[i].text), broken[i].width,
                      Rect(lineX(hAlignment_, box.width, broken[i].width), y, broken[i].width, lineHeight)});
  }
  setContentSize(box);
  textHandle_.reset();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!lines_.empty()) renderer.drawLabel(*this, nodeToWorld);
}

}  // namespace engine
