#pragma once
#include <SDL2/SDL_render.h>

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/sdl/BackendObjects.h"

namespace engine {

class Label;

// A label's lines rendered with SDL_ttf once per change and kept in its text handle: white glyphs
// (vertex colours tint them) and, for a blurred shadow, a blurred copy.
class LabelTextures {
 public:
  struct Rendered {
    SDL_Texture* text = nullptr;
    SDL_Texture* shadow = nullptr;  // the text itself when the shadow is not blurred
    Rect area;                      // what the textures cover, in the label's space (y up)
  };

  LabelTextures(SDL_Renderer* renderer, BackendObjects& objects) : renderer_(renderer), objects_(objects) {}
  // Null when nothing could be rendered (no font, no glyphs).
  const Rendered* get(const Label& label);
  // What the label's textures cover (Rendered::area) without rendering them; nothing without lines.
  static std::optional<Rect> area(const Label& label);

 private:
  class Entry;
  SDL_Renderer* renderer_;
  BackendObjects& objects_;
};

}  // namespace engine
