#pragma once
#include <vector>

#include "artgen/Plan.h"

namespace artgen {

struct Packing {
  struct Page {
    int width = 0, height = 0;
    int top = 0;        // the row of the one tall sheet the page begins at
    size_t frames = 0;  // how many frames, in order, lie on it
  };
  std::vector<Rect> places;  // in the order of the sizes given, each on its page
  std::vector<Page> pages;
};

// Shelf packing in the given order: left to right, a new row when the next frame would pass maxWidth;
// a row is as tall as its tallest frame. A row that would take a page past pageHeight starts a new
// page (a page holds at least one row, however tall). No rotation, no trimming, `padding` pixels
// between frames. The same sizes always give the same places. Returns the index of a frame wider
// than maxWidth in `tooWide` (and no places) when one is.
//
// A page is a cut of the one tall sheet the rows would make: each frame keeps the surroundings it
// has there (the clear rows between two pages stay on both, the clear columns right of the frames
// on a narrower page), and each page's size and first row are chosen so that every frame edge lands
// on the texel it lands on in the tall sheet when a texture coordinate is taken back to texels in
// single precision and cut to a whole texel, as SDL's software renderer does (`softwareTexel`):
// there an edge may land one texel short depending on the image's size, and a frame on a page must
// draw as it does on the tall sheet.
Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int padding, int* tooWide);

// The texel an edge at `edge` of an image `size` texels long is sampled from by a renderer that
// takes the texture coordinate edge / size back to texels in single precision and cuts it.
int softwareTexel(int edge, int size);

}  // namespace artgen
