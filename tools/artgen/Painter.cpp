/*
 * Paints one tile at a time by moving the renderer's viewport and clip to the tile's rectangle, so
 * that drawing works in coordinates starting at 0. The shape decides the route: figure with
 * caption strip, portrait, or plain shape with outline, texture and caption. Nested parts are then
 * painted by recursion over the finished tile. Captions try font sizes downwards, and each size
 * opened stays cached until the painter is destroyed.
 */
#include "artgen/Painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "artgen/Figure.h"
#include "artgen/Shapes.h"

namespace artgen {

namespace {

constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 40;
constexpr float kFigureShare = 0.7f;  // of a figure tile's height; the caption plate takes the rest
constexpr Rgba kPlate{0, 0, 0, 150};

// An empty text gives no lines and a trailing newline adds none, but a blank line in the middle is
// kept as spacing.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line, '\n');) out.push_back(line);
  return out;
}

// Dark text on light fills, light text on dark or see-through ones.
Rgba contrast(Rgba fill) {
  // The weights add up to 1000, so the result stays within 0-255. Opaque grey 200 gives 200 and
  // gets dark text; pure red gives 76 and gets light text.
  const int luminance = (299 * fill.r + 587 * fill.g + 114 * fill.b) / 1000;
  return fill.a >= 128 && luminance > 140 ? Rgba{20, 20, 20, 255} : Rgba{255, 255, 255, 255};
}

}  // namespace

// If the open fails nothing has been cached, so the throw leaves no font behind even though the
// destructor will not run.
Painter::Painter(std::string fontPath) : fontPath_(std::move(fontPath)) {
  // Open once up front so that a missing font is reported before anything is drawn.
  if (!font(kMinFontSize)) throw std::runtime_error("cannot open the caption font " + fontPath_ + ": " + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, so the painter has to be destroyed before
// TTF_Quit.
Painter::~Painter() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

// The painter keeps ownership of the returned font. A failed open returns null and is not
// remembered, so the next request for that size tries again.
TTF_Font* Painter::font(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  if (f) fonts_[size] = f;
  return f;
}

void Painter::caption(SDL_Renderer* renderer, const std::string& text, SDL_Rect box, int margin, Rgba color, bool plate) {
  const auto rows = lines(text);
  if (rows.empty()) return;
  const int count = static_cast<int>(rows.size());
  const int room = box.w - 2 * margin;
  // The search starts at the height available per line: a box 30 high with 2 lines starts at 15.
  // If that is already below the minimum, nothing is drawn.
  for (int size = std::min(kMaxFontSize, box.h / count); size >= kMinFontSize; --size) {
    TTF_Font* f = font(size);
    if (!f) return;
    const int skip = TTF_FontLineSkip(f);
    int widest = 0;
    for (const auto& row : rows) {
      int w = 0, h = 0;
      if (!row.empty() && TTF_SizeUTF8(f, row.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // Both the widest line and the full stack of lines must fit, otherwise the next smaller size
    // is tried.
    if (widest > room || skip * count > box.h) continue;
    const int top = box.y + (box.h - skip * count) / 2;
    if (plate) {
      // The plate is 4 pixels wider than the widest line, 2 on each side, and is drawn first so
      // that it lies beneath all lines.
      const float pw = static_cast<float>(widest + 4), ph = static_cast<float>(skip * count);
      shapes::roundRect(renderer, {static_cast<float>(box.x) + (static_cast<float>(box.w) - pw) / 2, static_cast<float>(top), pw, ph}, 3, kPlate);
    }
    for (int i = 0; i < count; ++i) {
      // A blank line draws nothing, yet it keeps its height because positions come from the line
      // index.
      if (rows[static_cast<size_t>(i)].empty()) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, rows[static_cast<size_t>(i)].c_str(), SDL_Color{color.r, color.g, color.b, color.a});
      if (!glyphs) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{box.x + (box.w - glyphs->w) / 2, top + i * skip, glyphs->w, glyphs->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
      }
      // The surface is freed only here because its width and height are still needed for the
      // target rectangle.
      SDL_FreeSurface(glyphs);
    }
    return;
  }
}

void Painter::paint(SDL_Renderer* renderer, const Tile& tile) {
  const SDL_Rect area{tile.rect.x, tile.rect.y, tile.rect.w, tile.rect.h};
  // The viewport is set before the clip because SDL takes the clip rectangle relative to the
  // viewport.
  SDL_RenderSetViewport(renderer, &area);
  const SDL_Rect local{0, 0, area.w, area.h};
  SDL_RenderSetClipRect(renderer, &local);
  const Look& look = tile.look;
  const float w = static_cast<float>(area.w), h = static_cast<float>(area.h);

  if (look.shape == Shape::Figure) {
    // A tile 100 high gives 70 to the figure and 30 to the caption. The caption's height is found
    // by subtraction, so rounding leaves no gap or overlap.
    const int figureHeight = static_cast<int>(std::lround(h * kFigureShare));
    drawFigure(renderer, {0, 0, w, static_cast<float>(figureHeight)}, look);
    const Rgba color = look.hasCaptionColor ? look.captionColor : Rgba{255, 255, 255, 255};
    caption(renderer, look.caption, {0, figureHeight, area.w, area.h - figureHeight}, 1, color, true);
  } else if (look.shape == Shape::Portrait) {
    drawPortrait(renderer, {0, 0, w, h}, look);
  } else {
    // Both shares shrink the shape about the tile's centre: in a 64 x 64 tile, extent 0.5 and
    // widthShare 0.5 give a 16 x 32 shape at (24, 16).
    const float sw = w * look.extent * look.widthShare, sh = h * look.extent;
    SDL_FRect r{(w - sw) / 2, (h - sh) / 2, sw, sh};
    // The outline is the full shape in the outline colour with the smaller fill laid over it, so
    // it has to come first. Its width is a 32nd of the shorter side, at least 1: 2 pixels for a
    // side of 64.
    if (look.hasOutline) {
      shapes::shape(renderer, look.shape, r, look.outline, false, look.seed);
      r = shapes::inset(r, std::max(1.0f, std::floor(std::min(sw, sh) / 32)));
    }
    shapes::shape(renderer, look.shape, r, look.fill, look.hasOutline, look.seed);
    if (look.texture != Texture::None) {
      // Inside the outline, a rounded shape's corners kept clear.
      const float corner = look.shape == Shape::RoundRect ? std::min(r.w, r.h) * 0.2f : 0;
      // A 100 x 100 rounded shape has a corner of 20, so the texture is clipped 6 pixels in from
      // each side. The tile's own clip is restored afterwards for the caption.
      const SDL_Rect inside{static_cast<int>(r.x + corner * 0.3f), static_cast<int>(r.y + corner * 0.3f),
                            static_cast<int>(r.w - corner * 0.6f), static_cast<int>(r.h - corner * 0.6f)};
      SDL_RenderSetClipRect(renderer, &inside);
      shapes::texture(renderer, r, look.texture, look.fill, look.seed);
      SDL_RenderSetClipRect(renderer, &local);
    }
    // Without a shape there is no fill behind the text, so a see-through colour is passed and
    // contrast picks white.
    const Rgba underText = look.shape == Shape::None ? Rgba{0, 0, 0, 0} : look.fill;
    const Rgba color = look.hasCaptionColor ? look.captionColor : contrast(underText);
    // Text stays inside the shape: a circle's inscribed square, a tenth off the sides of the others.
    const float room = (look.shape == Shape::Circle ? 0.7071f : 1.0f) * look.extent;
    const SDL_Rect box{static_cast<int>(std::lround(w * (1 - room) / 2)), static_cast<int>(std::lround(h * (1 - room) / 2)),
                       static_cast<int>(std::lround(w * room)), static_cast<int>(std::lround(h * room))};
    caption(renderer, look.caption, box, std::max(1, box.w / 10), color, look.shape == Shape::None && !look.hasCaptionColor);
  }
  // Viewport and clip are cleared before the parts, because each nested call sets and clears its
  // own in canvas coordinates.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderSetViewport(renderer, nullptr);
  for (const auto& part : look.parts) {
    // Clamping keeps a part inside its parent: in a tile 100 wide, a part at x 90 with width 20 is
    // cut to 10.
    const int x = std::clamp(part.x, 0, area.w), y = std::clamp(part.y, 0, area.h);
    paint(renderer, {{area.x + x, area.y + y, std::min(part.w, area.w - x), std::min(part.h, area.h - y)}, part.look});
  }
}

}  // namespace artgen
