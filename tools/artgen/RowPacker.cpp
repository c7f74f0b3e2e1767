#include "artgen/RowPacker.h"

#include <algorithm>

namespace artgen {

Packing packRows(const std::vector<Rect>& sizes, int maxWidth, int padding, int* tooWide) {
  Packing packing;
  *tooWide = -1;
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int w = sizes[i].w, h = sizes[i].h;
    if (w > maxWidth) {
      *tooWide = static_cast<int>(i);
      return {};
    }
    if (x > 0 && x + w > maxWidth) {
      y += rowHeight + padding;
      x = 0;
      rowHeight = 0;
    }
    packing.places.push_back({x, y, w, h});
    packing.width = std::max(packing.width, x + w);
    rowHeight = std::max(rowHeight, h);
    x += w + padding;
  }
  packing.height = y + rowHeight;
  return packing;
}

}  // namespace artgen
