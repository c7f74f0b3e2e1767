#pragma once
#include <vector>

#include "artgen/Plan.h"

namespace artgen {

struct Packing {
  struct Page {
    int width = 0, height = 0;
    int top = 0, left = 0;  // where on the one tall sheet the page begins
    size_t frames = 0;      // how many frames of `order`, in turn, lie on it
  };
  std::vector<Rect> places;   // in the order of the sizes given, each on its page
  std::vector<size_t> order;  // the frames page by page (in the order given within a page)
  std::vector<Page> pages;
};

// Shelf packing in the given order: left to right, a new row when the next frame would pass maxWidth;
// a row is as tall as its tallest frame; no rotation, no trimming, `padding` pixels between frames.
// That is the one tall sheet. A sheet that fits one page of pageWidth x pageHeight is that sheet;
// else its rows are cut into bands (a row that would take a band past pageHeight starts the next;
// a band holds at least one row, however tall) and each band into pages of frames, from the left,
// whose right edges lie within pageWidth of the page's first left edge. The same sizes always give
// the same places. Returns the index of a frame wider than maxWidth in `tooWide` (and no places)
// when one is.
//
// A page is a cut of the tall sheet around its frames: each frame keeps the clear texels around it
// (the padding, whatever other pages hold there left clear), and each page's place and size are
// chosen so that every frame edge lands on the texel it lands on in the tall sheet when a texture
// coordinate is taken back to texels in single precision and cut to a whole texel, as SDL's software
// renderer does (`softwareTexel`): there an edge may land one texel short depending on the image's
// size, and a frame on a page must draw as it does on the tall sheet.
Packing packPages(const std::vector<Rect>& sizes, int maxWidth, int pageHeight, int pageWidth, int padding,
                  int* tooWide);

// The texel an edge at `edge` of an image `size` texels long is sampled from by a renderer that
// takes the texture coordinate edge / size back to texels in single precision and cuts it.
int softwareTexel(int edge, int size);

}  // namespace artgen
