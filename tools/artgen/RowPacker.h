#pragma once
#include <vector>

#include "artgen/Plan.h"

namespace artgen {

struct Packing {
  struct Page {
    int width = 0, height = 0;
    size_t frames = 0;  // how many frames, in order, lie on it
  };
  std::vector<Rect> places;  // in the order of the sizes given, each on its page
  std::vector<Page> pages;
};

// Shelf packing in the given order: left to right, a new row when the next frame would pass maxWidth;
// a row is as tall as its tallest frame. A row that would take a page past pageHeight starts a new
// page (a page holds at least one row, however tall). No rotation, no trimming, `padding` pixels
// between frames. Each frame keeps the surroundings it would have on one tall sheet: the clear rows
// between two pages stay on both (the rows of one sheet, cut between them), and a page narrower
// than the widest keeps the clear columns right of its frames, so that a frame drawn scaled samples
// the same texels at its edges. The same sizes always give the same places. Returns the index of a
// frame wider than maxWidth in `tooWide` (and no places) when one is.
Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int padding, int* tooWide);

}  // namespace artgen
