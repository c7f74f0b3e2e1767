/*
 * Places a label's line boxes in its parent's coordinates and formats rectangles as text.
 */
#include "engine/testing/TextBoxes.h"

#include "engine/text/Label.h"

namespace engine::testing {

std::vector<Rect> lineBoxesInParent(const Label& label) {
  const Size size = label.getContentSize();
  // The position is where the anchor point stands, so the content starts anchor times size before
  // it: x 100, width 40 and anchor 0.5 give 80.
  const Vec2 origin(label.getPosition().x - label.getAnchorPoint().x * size.width,
                    label.getPosition().y - label.getAnchorPoint().y * size.height);
  std::vector<Rect> boxes;
  for (const LabelLine& line : label.getLines()) {
    boxes.emplace_back(origin.x + line.box.origin.x, origin.y + line.box.origin.y, line.box.size.width, line.box.size.height);
  }
  return boxes;
}

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ")-(" + std::to_string(r.getMaxX()) +
         ", " + std::to_string(r.getMaxY()) + ")";
}

}  // namespace engine::testing
