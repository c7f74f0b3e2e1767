#pragma once
// Where a label's laid-out lines stand, for tests that hold texts to their frames.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
}

namespace engine::testing {

// The label's lines in its parent's coordinates (for a label that is neither scaled nor turned).
std::vector<Rect> lineBoxesInParent(const Label& label);
// "(x0, y0)-(x1, y1)", for failure messages.
std::string describe(const Rect& rect);

}  // namespace engine::testing
