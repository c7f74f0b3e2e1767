#pragma once
// What the renderer is given for the labels of the running scene: a frame drawn through a renderer
// that only takes notes, so that a test reads the colour a text is drawn in, tints inherited from
// its parents included, as the picture would show it.
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Label;
}

namespace engine::testing {

struct DrawnLabel {
  const Label* label = nullptr;
  std::string text;
  Color4B textColor;
  Color3B displayedColor;  // the label's own colour times what it inherits
  uint8_t displayedOpacity = 255;
  // The colour the glyphs take: the text colour times the displayed colour.
  Color3B drawn() const;
};

// The labels in drawing order; labels that are hidden, or hang under a hidden node, are not drawn.
std::vector<DrawnLabel> drawnLabels();
// The first drawn label showing the text, or the label itself as drawn; a default one (null label)
// when none is drawn.
DrawnLabel drawnLabel(const std::string& text);
DrawnLabel drawnLabel(const Label* label);

}  // namespace engine::testing
