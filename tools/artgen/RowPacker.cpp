#include "artgen/RowPacker.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace artgen {

namespace {

// How many clear rows (columns) a page may take before and after its frames to find a cut whose
// edges land as on the tall sheet; past that the page takes the tall sheet's whole height (width).
constexpr int kSlackBefore = 48;
constexpr int kSlackAfter = 640;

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
// edges land alike, beginning at most kSlackBefore before lo and ending at most kSlackAfter after hi.
std::pair<int, int> cutFor(std::vector<int> edges, int whole, int lo, int hi) {
  // The edges that land short on the tall sheet first: most cuts fail on one of them.
  std::stable_partition(edges.begin(), edges.end(), [&](int e) { return softwareTexel(e, whole) != e; });
  for (int grow = 0; grow <= kSlackBefore + kSlackAfter; ++grow) {
    for (int before = std::max(0, grow - kSlackAfter); before <= std::min(grow, kSlackBefore); ++before) {
      const int start = lo - before;
      const int size = hi - start + (grow - before);
      if (size >= whole) return {0, whole};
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

Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int pageWidth, int padding,
                  int* tooWide) {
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

  // Rows onto bands: a row that would take its band past pageHeight starts the next one.
  std::vector<std::pair<size_t, size_t>> bands;  // rows [first, end) of each
  for (size_t r = 0; r < rows.size(); ++r) {
    // A band after the first begins with the clear rows above its first row.
    const bool fits = !bands.empty() &&
                      (bands.size() > 1 ? padding : 0) + rows[r].y + rows[r].height - rows[bands.back().first].y <= pageHeight;
    if (fits) {
      bands.back().second = r + 1;
    } else {
      bands.push_back({r, r + 1});
    }
  }
  // Each band's frames onto pages of at most pageWidth columns, from the left: a page takes every
  // frame whose right edge is within pageWidth of its first frame's left edge.
  std::vector<std::vector<size_t>> pages;  // the frames of each, in sheet order
  for (const auto& [firstRow, endRow] : bands) {
    std::vector<size_t> band;
    for (size_t i = rows[firstRow].first; i < rows[endRow - 1].end; ++i) band.push_back(i);
    std::stable_sort(band.begin(), band.end(), [&](size_t a, size_t b) { return packing.places[a].x < packing.places[b].x; });
    for (size_t i = 0; i < band.size();) {
      std::vector<size_t> page;
      const int left = packing.places[band[i]].x;
      while (i < band.size() && (page.empty() || packing.places[band[i]].x + packing.places[band[i]].w <= left + pageWidth))
        page.push_back(band[i++]);
      std::sort(page.begin(), page.end());
      pages.push_back(std::move(page));
    }
  }
  for (const std::vector<size_t>& frames : pages) {
    Packing::Page page;
    page.frames = frames.size();
    if (pages.size() == 1) {
      page.width = widest;
      page.height = tallHeight;
    } else {
      // The frames with the clear rows and columns around them, cut where their edges land alike.
      int top = tallHeight, bottom = 0, left = widest, right = 0;
      std::vector<int> rowEdges, columnEdges;
      for (size_t i : frames) {
        const Rect& place = packing.places[i];
        top = std::min(top, place.y), bottom = std::max(bottom, place.y + place.h);
        left = std::min(left, place.x), right = std::max(right, place.x + place.w);
        rowEdges.insert(rowEdges.end(), {place.y, place.y + place.h});
        columnEdges.insert(columnEdges.end(), {place.x, place.x + place.w});
      }
      std::tie(page.top, page.height) =
          cutFor(rowEdges, tallHeight, std::max(0, top - padding), std::min(tallHeight, bottom + padding));
      std::tie(page.left, page.width) =
          cutFor(columnEdges, widest, std::max(0, left - padding), std::min(widest, right + padding));
    }
    for (size_t i : frames) {
      packing.places[i].x -= page.left;
      packing.places[i].y -= page.top;
      packing.order.push_back(i);
    }
    packing.pages.push_back(page);
  }
  return packing;
}

}  // namespace artgen
