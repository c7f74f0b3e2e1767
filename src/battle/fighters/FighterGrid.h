#pragma once
// A uniform grid of the fighters' positions for the nearest-target searches, so that a search looks
// at the cells around the searcher instead of every fighter on the board. It answers exactly as a
// walk over the board in its order would: the smallest board distance below a cap, of equal ones the
// first in board order, with the distance computed by the same formula. Fighters are known by their
// place in the board's list; where they stand, and the side they fight for, are copied in at each
// rebuild, so that a search for enemies or allies passes over the other side's cells.
#include <algorithm>
#include <vector>

#include "battle/movement/BoardGeometry.h"

class FighterGrid {
 public:
  static constexpr int kNone = -1;
  // Fighters are filed in groups by side: 1, 2 and any other; a search names the groups it needs.
  static constexpr int kGroups = 3;
  static constexpr unsigned kAllGroups = (1u << kGroups) - 1;
  static int groupOf(int side) { return side == 1 ? 0 : side == 2 ? 1 : 2; }
  static unsigned sideGroup(int side) { return 1u << groupOf(side); }
  static unsigned otherGroups(int side) { return kAllGroups & ~sideGroup(side); }

  // Files every position by its place in the list, in the group of the side at the same place.
  void rebuild(const std::vector<engine::Vec2>& positions, const std::vector<int>& sides);

  // The place of the accepted fighter nearest to `from` whose board distance is below `cap`; of
  // equal distances the first place; kNone when none is. Only fighters in `groups` and in cells
  // the search reaches are asked about (`accepts(place)`).
  template <class Accepts>
  int nearest(engine::Vec2 from, float cap, unsigned groups, Accepts accepts) const;

 private:
  struct Slot {
    engine::Vec2 at;
    int place;
    int group;
  };
  // Board space counts vertical offsets double (board_geometry::boardDistance); a cell is square in
  // it. The grid spans the lane with a wide margin; fighters outside it are always looked at.
  static constexpr float kCell = 96.f;
  static constexpr float kLeft = board_geometry::kLaneLeft - 480.f;
  static constexpr float kBottom = 2.f * (board_geometry::kLaneBottom - 480.f);
  static constexpr int kColumns = 28;
  static constexpr int kRows = 56;
  // A distance computed in single precision may fall a little short of the exact one; a cell is
  // passed over only when even its shortened lower bound is beyond the best found.
  static constexpr float kRelativeSlack = 1e-4f;
  static constexpr float kSlack = 0.01f;

  static bool cellOf(engine::Vec2 at, int& column, int& row);

  static constexpr int kCells = kColumns * kRows;
  std::vector<Slot> slots_;  // by group and cell, and within those in board order
  std::vector<int> cellStart_ = std::vector<int>(kGroups * kCells + 1, 0);
  std::vector<Slot> outside_;  // in board order
  // The cells that hold anyone of a group lie within its box; none does when low > high. A search
  // looks only where the groups it asks for stand, so the rings that would cross nothing but the
  // searcher's own side (the gap before the other side's front) cost nothing.
  struct Box {
    int lowColumn = 0, highColumn = -1, lowRow = 0, highRow = -1;
  };
  Box boxes_[kGroups];
  std::vector<int> cellScratch_;  // each fighter's group and cell, -1 outside
  std::vector<int> fill_;  // where each cell's next fighter goes
};

template <class Accepts>
int FighterGrid::nearest(engine::Vec2 from, float cap, unsigned groups, Accepts accepts) const {
  int best = kNone;
  float bestDistance = cap;
  auto consider = [&](const Slot& slot) {
    if (!accepts(slot.place)) return;
    const float d = board_geometry::boardDistance(from, slot.at);
    if (d < bestDistance || (d == bestDistance && best != kNone && slot.place < best)) {
      bestDistance = d;
      best = slot.place;
    }
  };
  for (const Slot& slot : outside_) {
    if (groups & (1u << slot.group)) consider(slot);
  }
  int column = 0, row = 0;
  if (!cellOf(from, column, row)) {
    for (const Slot& slot : slots_) {
      if (groups & (1u << slot.group)) consider(slot);
    }
    return best;
  }
  // The box of the groups asked for; the rings start at the first that reaches it and stop at the
  // last that does.
  Box box{kColumns, -1, kRows, -1};
  for (int g = 0; g < kGroups; ++g) {
    if (!(groups & (1u << g)) || boxes_[g].lowColumn > boxes_[g].highColumn) continue;
    box.lowColumn = std::min(box.lowColumn, boxes_[g].lowColumn);
    box.highColumn = std::max(box.highColumn, boxes_[g].highColumn);
    box.lowRow = std::min(box.lowRow, boxes_[g].lowRow);
    box.highRow = std::max(box.highRow, boxes_[g].highRow);
  }
  if (box.lowColumn > box.highColumn) return best;
  const int first = std::max(std::max(box.lowColumn - column, column - box.highColumn),
                             std::max(std::max(box.lowRow - row, row - box.highRow), 0));
  const int reach = std::max(std::max(column - box.lowColumn, box.highColumn - column),
                             std::max(row - box.lowRow, box.highRow - row));
  for (int ring = first; ring <= reach; ++ring) {
    if (ring > 0) {
      // Every cell of this ring and beyond lies at least (ring - 1) cells away along one axis.
      const float lower = static_cast<float>(ring - 1) * kCell * (1.f - kRelativeSlack) - kSlack;
      if (lower > bestDistance) break;
    }
    const int top = std::min(row + ring, box.highRow);
    const int left = std::max(column - ring, box.lowColumn);
    const int right = std::min(column + ring, box.highColumn);
    for (int r = std::max(row - ring, box.lowRow); r <= top; ++r) {
      const bool edgeRow = r == row - ring || r == row + ring;
      const int step = edgeRow || ring == 0 ? 1 : 2 * ring;
      for (int c = edgeRow ? left : column - ring; c <= right; c += step) {
        if (c < left) continue;
        for (int g = 0; g < kGroups; ++g) {
          if (!(groups & (1u << g))) continue;
          const auto cell = static_cast<size_t>(g * kCells + r * kColumns + c);
          for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) consider(slots_[static_cast<size_t>(i)]);
        }
      }
    }
  }
  return best;
}
