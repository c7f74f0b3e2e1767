#include "engine/sdl/LabelTextures.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/Label.h"

namespace engine {

class LabelTextures::Entry : public BackendObject {
 public:
  Rendered rendered;

  size_t textureBytes() const override {
    const auto texels = [](const Rect& r) { return static_cast<size_t>(r.size.width * r.size.height); };
    return ((rendered.text ? texels(rendered.area) : 0) +
            (rendered.shadow && rendered.shadow != rendered.text ? texels(rendered.shadowArea) : 0)) *
           4;
  }

 protected:
  void releaseResources() override {
    if (rendered.shadow && rendered.shadow != rendered.text) SDL_DestroyTexture(rendered.shadow);
    if (rendered.text) SDL_DestroyTexture(rendered.text);
    rendered.text = rendered.shadow = nullptr;
  }
};

namespace {

// Glyph coverage of a label's lines: the alpha of white text.
struct Coverage {
  int width;
  int height;
  std::vector<Uint8> alpha;
};

void drawLine(Coverage& canvas, TTF_Font* font, const std::string& text, int left, int top) {
  if (text.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!glyphs) return;
  const int x0 = std::max(0, -left), x1 = std::min(glyphs->w, canvas.width - left);
  const int y0 = std::max(0, -top), y1 = std::min(glyphs->h, canvas.height - top);
  for (int y = y0; y < y1; ++y) {
    const auto* row = static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch;
    Uint8* out = canvas.alpha.data() + static_cast<size_t>(top + y) * static_cast<size_t>(canvas.width);
    // Lines may overlap a little (a glyph taller than the line): keep the stronger coverage.
    for (int x = x0; x < x1; ++x) out[left + x] = std::max(out[left + x], row[x * 4 + 3]);
  }
  SDL_FreeSurface(glyphs);
}

// One pass of a box blur along rows (step 1) or columns (step = width).
void boxPass(std::vector<Uint8>& a, int count, int lines, int step, int lineStep, int radius) {
  std::vector<Uint8> line(static_cast<size_t>(count));
  const int span = 2 * radius + 1;
  for (int l = 0; l < lines; ++l) {
    Uint8* base = a.data() + static_cast<ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = base[static_cast<ptrdiff_t>(i) * step];
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[static_cast<size_t>(i)] : 0;
    for (int i = 0; i < count; ++i) {
      base[static_cast<ptrdiff_t>(i) * step] = static_cast<Uint8>(sum / span);
      const int out = i - radius, in = i + radius + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < count) sum += line[static_cast<size_t>(in)];
    }
  }
}

// Two box passes each way: close enough to a Gaussian of the radius for a text shadow.
std::vector<Uint8> blurred(const Coverage& c, int radius) {
  std::vector<Uint8> a = c.alpha;
  for (int pass = 0; pass < 2; ++pass) {
    boxPass(a, c.width, c.height, 1, c.width, radius);
    boxPass(a, c.height, c.width, c.width, 1, radius);
  }
  return a;
}

// Columns [x0, x1) and rows [y0, y1) of an image (rows from the top).
struct Cut {
  int x0, y0, x1, y1;
};

// The texels around the image's coverage and one clear texel beyond, within the image; nothing when
// it covers nothing. Smooth sampling a texel further out reads only clear texels, so a quad of the
// cut draws what a quad of the whole image draws.
std::optional<Cut> coverageCut(const std::vector<Uint8>& alpha, int width, int height) {
  Cut c{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const Uint8* row = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (!row[x]) continue;
      c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x + 1);
      c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y + 1);
    }
  }
  if (c.x0 >= c.x1) return std::nullopt;
  return Cut{std::max(0, c.x0 - 1), std::max(0, c.y0 - 1), std::min(width, c.x1 + 1), std::min(height, c.y1 + 1)};
}

std::vector<Uint8> cutOut(const std::vector<Uint8>& alpha, int width, const Cut& c) {
  std::vector<Uint8> out;
  out.reserve(static_cast<size_t>(c.x1 - c.x0) * static_cast<size_t>(c.y1 - c.y0));
  for (int y = c.y0; y < c.y1; ++y) {
    const auto row = alpha.begin() + static_cast<ptrdiff_t>(y) * width;
    out.insert(out.end(), row + c.x0, row + c.x1);
  }
  return out;
}

SDL_Texture* upload(SDL_Renderer* renderer, const std::vector<Uint8>& alpha, int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < width; ++x) {
      Uint8* p = row + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

std::optional<Rect> LabelTextures::area(const Label& label) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const LabelLine& line : label.getLines()) {
    minX = std::min(minX, line.box.getMinX());
    minY = std::min(minY, line.box.getMinY());
    maxX = std::max(maxX, line.box.getMaxX());
    maxY = std::max(maxY, line.box.getMaxY());
  }
  if (minX > maxX) return std::nullopt;
  const Label::Shadow& shadow = label.getShadow();
  const int blur = shadow.enabled ? shadow.blurRadius : 0;
  // Room for slanted glyphs that lean past their advance, and for the blur to spread.
  const int pad = 2 + 2 * blur;
  const int x0 = static_cast<int>(std::floor(minX)) - pad;
  const int y0 = static_cast<int>(std::floor(minY)) - pad;
  const int x1 = static_cast<int>(std::ceil(maxX)) + pad;
  const int y1 = static_cast<int>(std::ceil(maxY)) + pad;
  return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
}

const LabelTextures::Rendered* LabelTextures::get(const Label& label) {
  BackendHandle& handle = label.getTextHandle();
  if (Entry* e = objects_.find<Entry>(handle)) return e->rendered.text ? &e->rendered : nullptr;
  // Attached even when nothing renders, so that a label without glyphs is not tried every frame.
  Entry* e = objects_.attach(handle, new Entry());
  const Font* font = label.getFont();
  if (!font) return nullptr;

  const std::optional<Rect> covered = area(label);
  if (!covered) return nullptr;
  const Label::Shadow& shadow = label.getShadow();
  const int blur = shadow.enabled ? shadow.blurRadius : 0;
  const int x0 = static_cast<int>(covered->getMinX()), y0 = static_cast<int>(covered->getMinY());
  const int x1 = static_cast<int>(covered->getMaxX()), y1 = static_cast<int>(covered->getMaxY());
  Coverage canvas{x1 - x0, y1 - y0, {}};
  canvas.alpha.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height), 0);
  for (const LabelLine& line : label.getLines()) {
    drawLine(canvas, font->getHandle(), line.text, static_cast<int>(std::lround(line.box.getMinX())) - x0,
             y1 - static_cast<int>(std::lround(line.box.getMaxY())));
  }

  Rendered& r = e->rendered;
  // The image, or its cut, as a texture and the area it covers in the label's space.
  const auto make = [&](const std::vector<Uint8>& alpha, Rect& area) -> SDL_Texture* {
    const std::optional<Cut> cut = trim_ ? coverageCut(alpha, canvas.width, canvas.height)
                                         : std::optional<Cut>(Cut{0, 0, canvas.width, canvas.height});
    if (!cut) return nullptr;
    const int w = cut->x1 - cut->x0, h = cut->y1 - cut->y0;
    area = Rect(static_cast<float>(x0 + cut->x0), static_cast<float>(y1 - cut->y1), static_cast<float>(w),
                static_cast<float>(h));
    return upload(renderer_, trim_ ? cutOut(alpha, canvas.width, *cut) : alpha, w, h);
  };
  r.text = make(canvas.alpha, r.area);
  r.shadow = blur > 0 ? make(blurred(canvas, blur), r.shadowArea) : nullptr;
  if (!r.shadow) {
    r.shadow = r.text;
    r.shadowArea = r.area;
  }
  return r.text ? &r : nullptr;
}

}  // namespace engine
