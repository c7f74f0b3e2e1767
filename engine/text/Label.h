#pragma once
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/render/BackendHandle.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// One laid-out line: its text and where it sits in the label, in node space (y up), one line
// height tall.
struct LabelLine {
  std::string text;
  float width = 0.f;
  Rect box;
};

// UTF-8 text in a TrueType font. Lines break at '\n' and, with dimensions, wrap at their width.
// Metrics come from the real font, so the layout is the same with or without a window; the drawing
// backend renders the lines once per change and keeps the result in the text handle.
class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP) {
    return engine::create<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
  }
  using Node::init;
  // False only when no font at all can be opened.
  bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
            TextHAlignment hAlignment, TextVAlignment vAlignment);

  // The same text again changes nothing. Ill-formed UTF-8 shows as U+FFFD.
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Every line, also those that run past the dimensions' height (they still draw).
  int getStringNumLines() const { return static_cast<int>(lines_.size()); }
  const std::vector<LabelLine>& getLines() const { return lines_; }

  // The glyphs' colour; the node's colour and opacity tint it further.
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }

  // A width of 0 means no wrapping, a height of 0 as tall as the text. With dimensions the content
  // size is the dimensions; without, the text's extent.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
  void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  struct Shadow {
    bool enabled = false;
    Color4B color = Color4B::BLACK;
    Size offset;
    int blurRadius = 0;
  };
  // The shadow is drawn under the text, moved by offset (y up) and blurred by the radius.
  void enableShadow(const Color4B& color, const Size& offset, int blurRadius = 0);
  void disableShadow() { shadow_.enabled = false; }
  const Shadow& getShadow() const { return shadow_; }

  const Font* getFont() const { return font_; }
  const std::string& getFontFile() const { return fontFile_; }
  float getFontSize() const { return fontSize_; }
  float getLineHeight() const;
  // The backend's rendering of the lines; cleared whenever they or the shadow change.
  BackendHandle& getTextHandle() const { return textHandle_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void layout();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 0.f;
  const Font* font_ = nullptr;
  LanguageType language_ = LanguageType::ENGLISH;  // the language font_ was asked for
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  Color4B textColor_ = Color4B::WHITE;
  Shadow shadow_;
  std::vector<LabelLine> lines_;
  mutable BackendHandle textHandle_;
};

}  // namespace engine
