/*
 * Visits the running scene with a renderer that ignores quads and notes each label's text, colours
 * and opacity. Each query draws the scene afresh, so the lookups show its state at the time of the
 * call.
 */
#include "engine/testing/DrawnLabels.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace engine::testing {

namespace {

class LabelNotes : public Renderer {
 public:
  void drawTexturedQuad(Texture2D*, const Rect&, bool, const Vec2[4], const Color4B&, const BlendFunc&) override {}
  void drawColorQuad(const Vec2[4], const Color4B&, const BlendFunc&) override {}
  void drawLabel(const Label& label, const AffineTransform&) override {
    // Text and colours are copies; the label pointer is not owned and holds only while the label
    // lives.
    notes.push_back({&label, label.getString(), label.getTextColor(), label.getDisplayedColor(),
                     label.getDisplayedOpacity()});
  }
  std::vector<DrawnLabel> notes;
};

// Dividing by 255 makes 255 the neutral factor, and the result truncates: 200 and 128 give 25600 /
// 255 = 100.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

Color3B DrawnLabel::drawn() const {
  return Color3B(times(textColor.r, displayedColor.r), times(textColor.g, displayedColor.g),
                 times(textColor.b, displayedColor.b));
}

std::vector<DrawnLabel> drawnLabels() {
  LabelNotes notes;
  Director::getInstance()->visitScene(notes);
  return notes.notes;
}

DrawnLabel drawnLabel(const std::string& text) {
  for (const DrawnLabel& drawn : drawnLabels()) {
    if (drawn.text == text) return drawn;
  }
  return {};
}

DrawnLabel drawnLabel(const Label* label) {
  for (const DrawnLabel& drawn : drawnLabels()) {
    if (drawn.label == label) return drawn;
  }
  return {};
}

}  // namespace engine::testing
