#pragma once
#include <SDL2/SDL_blendmode.h>
#include <SDL2/SDL_render.h>

#include "engine/base/Color.h"

namespace engine {

// How one blend function is drawn on an SDL renderer.
struct SdlBlend {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // Draw the source's colour as black, keeping its alpha: with "blend", this gives exactly what
  // (zero, one minus source alpha) gives on an opaque target, for renderers without custom modes.
  bool blackenSource = false;
};

// Blend functions to SDL blend modes. Normal and additive are SDL's own modes everywhere; other
// pairs are composed as custom modes (the same factors for colour and alpha, as a GL blend function
// applies them) where the renderer takes them, else the closest preset stands in.
class SdlBlendModes {
 public:
  // Probes whether the renderer accepts custom modes; allowCustom false acts as if it did not.
  SdlBlendModes(SDL_Renderer* renderer, bool allowCustom);
  bool customSupported() const { return custom_; }
  SdlBlend resolve(const BlendFunc& blend) const;

  // Custom modes the clipping composite needs (only where customSupported()).
  static SDL_BlendMode premultipliedOver();
  // Multiplies the destination, colour and alpha, by the source's alpha (or one minus it).
  static SDL_BlendMode scaleBySourceAlpha(bool inverted);

 private:
  bool custom_ = false;
};

}  // namespace engine
