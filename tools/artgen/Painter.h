#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

#include "artgen/Plan.h"

namespace artgen {

// Draws tiles (shape, outline, caption, figure) through a renderer; owns the caption font at the
// sizes it has needed. Needs TTF_Init.
class Painter {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit Painter(std::string fontPath);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws the tile in its rectangle; nothing outside the rectangle is touched.
  void paint(SDL_Renderer* renderer, const Tile& tile);

 private:
  // Centred lines of text in box, `margin` pixels off its sides, at the largest size that fits;
  // nothing when none does. A plate is a dark backing that keeps light text readable on any ground.
  void caption(SDL_Renderer* renderer, const std::string& text, SDL_Rect box, int margin, Rgba color, bool plate);
  TTF_Font* font(int size);

  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace artgen
