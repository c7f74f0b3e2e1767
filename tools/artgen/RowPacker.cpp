#include "artgen/RowPacker.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace artgen {

namespace {

// How many rows a page may take above and below its frames, and columns right of them, to find a
// size whose edges land as on the tall sheet; past that the page is given the tall sheet's size.
constexpr int kSlack = 48;

struct Row {
  size_t first = 0, end = 0;  // frames [first, end)
  int y = 0, height = 0;      // on the one tall sheet
};

// Whether every edge in `edges` (of the tall sheet, `whole` long) lands on the same texel, less
// `start`, of a cut `size` long that begins at `start`.
bool landsAlike(const std::vector<int>& edges, int whole, int start, int size) {
  for (int e : edges) {
    if (softwareTexel(e - start, size) != softwareTexel(e, whole) - start) return false;
  }
  return true;
}

// The cut of the tall sheet (`whole` long) holding [lo, hi), as {start, size}: the shortest whose
// edges land alike, beginning at most kSlack before lo and ending at most kSlack after hi.
std::pair<int, int> cutFor(const std::vector<int>& edges, int whole, int lo, int hi) {
  for (int grow = 0; grow <= 2 * kSlack; ++grow) {
    for (int before = std::max(0, grow - kSlack); before <= std::min(grow, kSlack); ++before) {
      const int start = lo - before;
      const int size = hi - start + (grow - before);
      if (start >= 0 && landsAlike(edges, whole, start, size)) return {start, size};
    }
  }
  return {0, whole};
}

}  // namespace

int softwareTexel(int edge, int size) {
  const float coordinate = static_cast<float>(edge) / static_cast<float>(size);
  return static_cast<int>(std::floor(coordinate * static_cast<float>(size)));
}

Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int padding, int* tooWide) {
  Packing packing;
  *tooWide = -1;
  // The rows of the one tall sheet.
  std::vector<Row> rows;
  int x = 0, widest = 0;
  auto closeRow = [&](size_t end) {
    Row& row = rows.back();
    row.end = end;
    for (size_t i = row.first; i < end; ++i) {
      packing.places[i].y = row.y;
      widest = std::max(widest, packing.places[i].x + packing.places[i].w);
    }
  };
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int w = sizes[i].w, h = sizes[i].h;
    if (w > maxWidth) {
      *tooWide = static_cast<int>(i);
      return {};
    }
    if (rows.empty() || (x > 0 && x + w > maxWidth)) {
      if (!rows.empty()) closeRow(i);
      const int y = rows.empty() ? 0 : rows.back().y + rows.back().height + padding;
      rows.push_back({i, i, y, 0});
      x = 0;
    }
    packing.places.push_back({x, 0, w, h});
    rows.back().height = std::max(rows.back().height, h);
    x += w + padding;
  }
  if (rows.empty()) return packing;
  closeRow(sizes.size());
  const int tallHeight = rows.back().y + rows.back().height;

  // Rows onto pages: a row that would take its page past pageHeight starts the next one.
  std::vector<std::pair<size_t, size_t>> pageRows;  // rows [first, end) of each page
  for (size_t r = 0; r < rows.size(); ++r) {
    // A page after the first begins with the clear rows above its first row.
    const bool fits = !pageRows.empty() && (pageRows.size() > 1 ? padding : 0) + rows[r].y + rows[r].height -
                                                   rows[pageRows.back().first].y <=
                                               pageHeight;
    if (fits) {
      pageRows.back().second = r + 1;
    } else {
      pageRows.push_back({r, r + 1});
    }
  }
  for (const auto& [firstRow, endRow] : pageRows) {
    const size_t first = rows[firstRow].first, end = rows[endRow - 1].end;
    Packing::Page page;
    page.frames = end - first;
    int right = 0;
    std::vector<int> rowEdges, columnEdges;
    for (size_t i = first; i < end; ++i) {
      const Rect& place = packing.places[i];
      right = std::max(right, place.x + place.w);
      rowEdges.insert(rowEdges.end(), {place.y, place.y + place.h});
      columnEdges.insert(columnEdges.end(), {place.x, place.x + place.w});
    }
    if (pageRows.size() == 1) {
      page.width = widest;
      page.height = tallHeight;
    } else {
      const int lo = firstRow == 0 ? 0 : rows[firstRow].y - padding;
      const int hi = endRow == rows.size() ? tallHeight : rows[endRow - 1].y + rows[endRow - 1].height + padding;
      std::tie(page.top, page.height) = cutFor(rowEdges, tallHeight, lo, hi);
      page.width = widest;
      for (int w = std::min(widest, right + padding); w < widest; ++w) {
        if (landsAlike(columnEdges, widest, 0, w)) {
          page.width = w;
          break;
        }
      }
    }
    for (size_t i = first; i < end; ++i) packing.places[i].y -= page.top;
    packing.pages.push_back(page);
  }
  return packing;
}

}  // namespace artgen
