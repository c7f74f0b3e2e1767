#pragma once
#include <SDL2/SDL_render.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/Color.h"
#include "engine/sdl/BackendObjects.h"

namespace engine {

class Texture2D;

// A texture's pixels on one renderer: uploaded from its PNG (SDL_image) on first draw and kept in
// the Texture2D's backend handle while it is drawn. An image not drawn for kKeptSeconds of game time
// (and at least kKeptFrames drawn frames) gives its texture back (the screen that showed it has gone,
// or its panel is parked) and is uploaded again when it is drawn again.
class TextureStore {
 public:
  struct Uploaded {
    SDL_Texture* texture;
    int width;
    int height;
  };

  // How long an image stays uploaded after it was last drawn: in seconds, so that a slow machine
  // does not keep a left screen's images for longer; and in drawn frames, so that one long frame
  // (a stall, a catch-up after it) does not take what the next frame draws again.
  static constexpr double kKeptSeconds = 2.0;
  static constexpr uint64_t kKeptFrames = 8;
  // How often the images are looked over, in seconds.
  static constexpr double kSweepSeconds = 0.5;

  TextureStore(SDL_Renderer* renderer, BackendObjects& objects) : renderer_(renderer), objects_(objects) {}

  // Starts a frame drawn at `now` (seconds of game time; nothing of the last one may still wait to
  // be drawn): now and then the images not drawn for a while give their textures back.
  void beginFrame(double now);
  // How many times an image was uploaded, again after giving its texture back included.
  size_t uploads() const { return uploads_; }

  // The uploaded texture; null texture when the image cannot be loaded (said once; not retried).
  Uploaded get(Texture2D& texture);
  // The texture as a stencil: white where a texel's alpha is above threshold (0..1), else clear.
  SDL_Texture* stencil(Texture2D& texture, float threshold);
  // The least alpha of the texels under a region (as drawTexturedQuad takes it), grown by `ring`
  // texels each way within the image, worked out once per region; nothing when the image cannot
  // be loaded.
  std::optional<uint8_t> leastAlpha(Texture2D& texture, const Rect& texRect, bool rotated, int ring = 0);
  // The one colour every texel under the region has (as leastAlpha takes the region, with no ring),
  // worked out once per region; nothing when they differ or the image cannot be loaded.
  std::optional<Color4B> uniformColour(Texture2D& texture, const Rect& texRect, bool rotated);

 private:
  class Entry;
  Entry& entry(Texture2D& texture);
  // The texel rectangle under a region (x0, y0, x1, y1), grown by `ring` within the image.
  std::array<int, 4> texels(const Entry& e, const Rect& texRect, bool rotated, int ring) const;

  SDL_Renderer* renderer_;
  BackendObjects& objects_;
  uint64_t frame_ = 0;
  double now_ = 0.0;
  double lastSweep_ = 0.0;
  size_t uploads_ = 0;
};

}  // namespace engine
