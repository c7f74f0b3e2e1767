#pragma once
#include <vector>

#include "artgen/Plan.h"

namespace artgen {

struct Packing {
  std::vector<Rect> places;  // in the order of the sizes given
  int width = 0, height = 0;
};

// Shelf packing in the given order: left to right, a new row when the next frame would pass maxWidth;
// a row is as tall as its tallest frame. No rotation, no trimming, `padding` pixels between frames.
// The same sizes always give the same places. Returns the index of a frame wider than maxWidth in
// `tooWide` (and no places) when one is.
Packing packRows(const std::vector<Rect>& sizes, int maxWidth, int padding, int* tooWide);

}  // namespace artgen
