#pragma once
// Sprites that play the square cells of an effect sheet image (cell j at column j mod perRow, row
// j div perRow), the way the board's effects and objects are drawn.
#include <string>

#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"

struct SheetCells {
  const char* image;
  int cell;     // cell size in pixels
  int perRow;
  int count;
};

// The animation of every cell, each shown for `delay` seconds; null when the image is missing
// (recorded as a missing asset).
engine::Animation* createCellAnimation(const SheetCells& sheet, float delay);
// A sprite showing the first cell and playing them all forever with additive blending; null
// without the image.
engine::Sprite* createLoopingCellSprite(const SheetCells& sheet, float delay);
