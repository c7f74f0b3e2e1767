#include "artgen/RowPacker.h"

#include <algorithm>

namespace artgen {

Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int padding, int* tooWide) {
  Packing packing;
  *tooWide = -1;
  size_t rowStart = 0;  // the first frame of the row being filled
  int x = 0, y = 0, rowHeight = 0, widest = 0;
  // Closes the row of frames [rowStart, end): onto the page, or onto a new page when it would
  // take the page past pageHeight.
  auto closeRow = [&](size_t end) {
    if (rowStart == end) return;
    if (packing.pages.empty() || (y > 0 && y + rowHeight > pageHeight)) {
      // The clear rows between this row and the one before stay with both pages.
      if (!packing.pages.empty()) packing.pages.back().height += padding;
      packing.pages.push_back({});
      y = packing.pages.size() > 1 ? padding : 0;
    }
    Packing::Page& page = packing.pages.back();
    for (size_t i = rowStart; i < end; ++i) {
      packing.places[i].y = y;
      page.width = std::max(page.width, packing.places[i].x + packing.places[i].w);
    }
    page.height = y + rowHeight;
    page.frames += end - rowStart;
    widest = std::max(widest, page.width);
    y += rowHeight + padding;
    rowStart = end;
    rowHeight = 0;
    x = 0;
  };
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int w = sizes[i].w, h = sizes[i].h;
    if (w > maxWidth) {
      *tooWide = static_cast<int>(i);
      return {};
    }
    if (x > 0 && x + w > maxWidth) closeRow(i);
    packing.places.push_back({x, 0, w, h});
    rowHeight = std::max(rowHeight, h);
    x += w + padding;
  }
  closeRow(sizes.size());
  // A page narrower than the widest keeps the clear columns right of its frames.
  for (Packing::Page& page : packing.pages) page.width = std::min(widest, page.width + padding);
  return packing;
}

}  // namespace artgen
