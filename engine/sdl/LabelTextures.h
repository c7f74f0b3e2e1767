#pragma once
#include <SDL2/SDL_render.h>

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/sdl/BackendObjects.h"

namespace engine {

class Label;

// A label's lines rendered with SDL_ttf once per change and kept in its text handle: white glyphs
// (vertex colours tint them) and, for a blurred shadow, a blurred copy. Trimmed, each image keeps
// only the texels around its glyphs' coverage and one clear texel beyond: a quad over the rest would
// only blend in nothing, at the rasteriser's cost.
class LabelTextures {
 public:
  struct Rendered {
    SDL_Texture* text = nullptr;
    SDL_Texture* shadow = nullptr;  // the text itself when the shadow is not blurred
    Rect area;                      // what the text's texture covers, in the label's space (y up)
    Rect shadowArea;                // what the shadow's covers (before its offset)
  };

  // `trim`: images are cut to their coverage (see above).
  LabelTextures(SDL_Renderer* renderer, BackendObjects& objects, bool trim)
      : renderer_(renderer), objects_(objects), trim_(trim) {}
  // Null when nothing could be rendered (no font, no glyphs).
  const Rendered* get(const Label& label);
  // What the label's textures cover at most (Rendered::area and shadowArea lie inside it) without
  // rendering them; nothing without lines.
  static std::optional<Rect> area(const Label& label);

 private:
  class Entry;
  SDL_Renderer* renderer_;
  BackendObjects& objects_;
  bool trim_;
};

}  // namespace engine
