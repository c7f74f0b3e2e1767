#pragma once
#include <SDL2/SDL_render.h>

#include "engine/sdl/BackendObjects.h"

namespace engine {

class Texture2D;

// A texture's pixels on one renderer: uploaded from its PNG (SDL_image) on first draw and kept in
// the Texture2D's backend handle.
class TextureStore {
 public:
  struct Uploaded {
    SDL_Texture* texture;
    int width;
    int height;
  };

  TextureStore(SDL_Renderer* renderer, BackendObjects& objects) : renderer_(renderer), objects_(objects) {}

  // The uploaded texture; null texture when the image cannot be loaded (said once; not retried).
  Uploaded get(Texture2D& texture);
  // The texture as a stencil: white where a texel's alpha is above threshold (0..1), else clear.
  SDL_Texture* stencil(Texture2D& texture, float threshold);

 private:
  class Entry;
  Entry& entry(Texture2D& texture);

  SDL_Renderer* renderer_;
  BackendObjects& objects_;
};

}  // namespace engine
