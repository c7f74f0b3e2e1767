#pragma once
// Whether the texts of a screen can be read, from the node tree: every shown label lies on the
// screen and on its panel, and no two labels of one panel cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "arena/ArenaListLayer.h"
#include "engine/menus/MenuItem.h"
#include "menus/TapMenuList.h"
#include "menus/detail/DetailPage.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"

namespace scene_test {

// Slack for anti-aliased edges and shadows, in design points.
constexpr float kFitSlack = 2.f;

struct ShownLabel {
  const engine::Label* label;
  bool scrolls;               // a row of a list that scrolls past the screen's edges
  engine::Rect box;          // the glyphs' em boxes, in world (design) coordinates
  const engine::Node* panel;  // the plate, bar or button it is written on; null on bare ground
  engine::Rect panelBox;
};

// The text and, for whoever mends it, the names or kinds of the nodes above it.
inline std::string describe(const engine::Label* label) {
  std::string path;
  for (const engine::Node* n = label->getParent(); n && n->getParent(); n = n->getParent()) {
    const std::string kind = typeid(*n).name();
    path = (n->getName().empty() ? kind : n->getName()) + (path.empty() ? "" : "/") + path;
  }
  return "\"" + label->getString() + "\" (in " + path + ")";
}

inline std::string describe(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.getMinX())) + ", " + std::to_string(static_cast<int>(r.getMinY())) + ")-(" +
         std::to_string(static_cast<int>(r.getMaxX())) + ", " + std::to_string(static_cast<int>(r.getMaxY())) + ")";
}

// The tab lists, the detail panel's pages and the arena's lists scroll their rows past the screen's
// edges and under the bars around them.
inline bool inScrollingList(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->getParent()) {
    if (dynamic_cast<const TapMenuList*>(n) || dynamic_cast<const DetailPage*>(n) || dynamic_cast<const ArenaListLayer*>(n)) return true;
  }
  return false;
}

inline engine::Rect worldBox(const engine::Node* node, const engine::Rect& local) {
  return node->getNodeToWorldTransform().applyToRect(local);
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kFitSlack && inner.getMaxX() <= outer.getMaxX() + kFitSlack &&
         inner.getMinY() >= outer.getMinY() - kFitSlack && inner.getMaxY() <= outer.getMaxY() + kFitSlack;
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > kFitSlack && h > kFitSlack;
}

// The label's panel: the nearest sprite or menu item above it that is larger than its text both
// ways. A smaller one is an icon the label stands beside, not what it is written on.
inline const engine::Node* panelOf(const engine::Label* label, const engine::Rect& box, engine::Rect& panelBox) {
  for (const engine::Node* n = label->getParent(); n; n = n->getParent()) {
    const bool plate = dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::MenuItem*>(n);
    if (!plate) continue;
    const engine::Size size = n->getContentSize();
    const engine::Rect wb = worldBox(n, engine::Rect(0, 0, size.width, size.height));
    if (wb.size.width + kFitSlack >= box.size.width && wb.size.height + kFitSlack >= box.size.height) {
      panelBox = wb;
      return n;
    }
  }
  return nullptr;
}

inline void collectLabels(const engine::Node* node, const engine::Rect& screen, std::vector<ShownLabel>& out) {
  if (!node->isVisible() || node->getOpacity() == 0) return;
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    bool ink = false;
    engine::Rect local;
    for (const auto& line : label->getLines()) {
      if (line.text.find_first_not_of(" ") == std::string::npos) continue;
      // The glyphs' em box, one font size tall in the middle of the line: the line's own height
      // also holds the leading between lines, which is no part of the text.
      const float em = std::min(label->getFontSize(), line.box.size.height);
      const engine::Rect r(line.box.getMinX(), line.box.getMidY() - em / 2, line.width, em);
      if (!ink) {
        local = r;
        ink = true;
      } else {
        const float x0 = std::min(local.getMinX(), r.getMinX()), y0 = std::min(local.getMinY(), r.getMinY());
        local = engine::Rect(x0, y0, std::max(local.getMaxX(), r.getMaxX()) - x0, std::max(local.getMaxY(), r.getMaxY()) - y0);
      }
    }
    if (ink) {
      const engine::Rect box = worldBox(label, local);
      // Wholly off the screen is parked out of sight (x -2000), not clipped.
      if (box.intersectsRect(screen)) {
        ShownLabel shown{label, inScrollingList(label), box, nullptr, {}};
        shown.panel = panelOf(label, box, shown.panelBox);
        out.push_back(shown);
      }
    }
  }
  for (const engine::Node* child : node->getChildren()) collectLabels(child, screen, out);
}

// Every fault found on the screen, one line each; empty when the texts can all be read.
inline std::vector<std::string> labelFitFaults(const engine::Node* root, const engine::Size& design) {
  const engine::Rect screen(0, 0, design.width, design.height);
  std::vector<ShownLabel> labels;
  collectLabels(root, screen, labels);
  std::vector<std::string> faults;
  for (size_t i = 0; i < labels.size(); ++i) {
    const ShownLabel& a = labels[i];
    if (!a.scrolls && !inside(a.box, screen)) faults.push_back(describe(a.label) + " at " + describe(a.box) + " leaves the screen");
    if (a.panel && !inside(a.box, a.panelBox))
      faults.push_back(describe(a.label) + " at " + describe(a.box) + " leaves its panel " + describe(a.panelBox));
    for (size_t j = i + 1; j < labels.size(); ++j) {
      const ShownLabel& b = labels[j];
      if (a.panel == b.panel && overlap(a.box, b.box))
        faults.push_back(describe(a.label) + " at " + describe(a.box) + " and " + describe(b.label) + " at " + describe(b.box) + " overlap");
    }
  }
  return faults;
}

// For EXPECT_TRUE: the faults listed one a line when there are any.
inline ::testing::AssertionResult labelsFit(const engine::Node* root, const engine::Size& design) {
  const std::vector<std::string> faults = labelFitFaults(root, design);
  if (faults.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << faults.size() << " faults:";
  for (const auto& fault : faults) failure << "\n  " << fault;
  return failure;
}

}  // namespace scene_test
