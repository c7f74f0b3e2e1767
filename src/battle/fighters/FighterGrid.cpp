/*
 * Sorts fighters into the cells of a fixed grid, apart for each side group, by a counting sort
 * over flat arrays. A rebuild discards the earlier contents, counts the fighters in each cell,
 * turns the counts into start offsets and then fills the slots. Positions off the grid go to a
 * separate list instead.
 */
#include "battle/fighters/FighterGrid.h"

#include <algorithm>
#include <cmath>

bool FighterGrid::cellOf(engine::Vec2 at, int& column, int& row) {
  const float x = (at.x - kLeft) / kCell;
  // y is doubled before kBottom comes off, so a row spans half as much board height as a column
  // spans width.
  const float y = (2.f * at.y - kBottom) / kCell;
  // Also false for a position that is not a number.
  if (!(x >= 0.f && x < static_cast<float>(kColumns) && y >= 0.f && y < static_cast<float>(kRows))) return false;
  column = static_cast<int>(x);
  row = static_cast<int>(y);
  return true;
}

void FighterGrid::rebuild(const std::vector<engine::Vec2>& positions, const std::vector<int>& sides) {
  outside_.clear();
  cellScratch_.assign(positions.size(), -1);
  std::fill(cellStart_.begin(), cellStart_.end(), 0);
  // Low starts above high, so a group without fighters on the grid keeps an inverted, empty box.
  for (Box& box : boxes_) box = Box{kColumns, -1, kRows, -1};
  for (size_t i = 0; i < positions.size(); ++i) {
    int column = 0, row = 0;
    const int group = groupOf(sides[i]);
    if (cellOf(positions[i], column, row)) {
      Box& box = boxes_[group];
      box.lowColumn = std::min(box.lowColumn, column);
      box.highColumn = std::max(box.highColumn, column);
      box.lowRow = std::min(box.lowRow, row);
      box.highRow = std::max(box.highRow, row);
      cellScratch_[i] = group * kCells + row * kColumns + column;
      // Counted one place up, so that the running sum leaves each cell's first slot at its own
      // index: counts 2, 0, 3 give starts 0, 2, 2 and the end 5.
      ++cellStart_[static_cast<size_t>(cellScratch_[i]) + 1];
    } else {
      outside_.push_back({positions[i], static_cast<int>(i), group});
    }
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  slots_.resize(static_cast<size_t>(cellStart_.back()));
  // Filled in board order, so that each cell lists its fighters in it.
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < positions.size(); ++i) {
    if (cellScratch_[i] < 0) continue;
    slots_[static_cast<size_t>(fill_[static_cast<size_t>(cellScratch_[i])]++)] = {positions[i], static_cast<int>(i),
                                                                                 groupOf(sides[i])};
  }
}
