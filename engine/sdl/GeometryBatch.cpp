/*
 * Quads collect in one vertex and index list until one arrives with another texture, blend mode or
 * sampling, or flush is called. flush sets the stored state, draws the list once per clip
 * rectangle and moves the queued area into the totals. The clip is read at the flush, so the
 * caller must flush before changing it or the target.
 */
#include "engine/sdl/GeometryBatch.h"

#include <cmath>

#include "engine/sdl/ClipStack.h"

namespace engine {

void GeometryBatch::addQuad(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex corners[4], bool nearest) {
  // Sampling means nothing without a texture, so it must not split a run of plain quads.
  nearest = nearest && texture;
  if (!vertices_.empty() && (texture != texture_ || mode != mode_ || nearest != nearest_)) flush();
  texture_ = texture;
  mode_ = mode;
  nearest_ = nearest;
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
  // Around the ring bottom-left, bottom-right, top-right, top-left.
  const SDL_FPoint* ring[4] = {&corners[0].position, &corners[1].position, &corners[3].position, &corners[2].position};
  // The shoelace sum is twice the signed area: 100 for a 10 by 5 quad, so 50 pixels. Mirrored
  // quads give a negative sum, hence the absolute value.
  float twice = 0.f;
  for (int i = 0; i < 4; ++i) twice += ring[i]->x * ring[(i + 1) % 4]->y - ring[(i + 1) % 4]->x * ring[i]->y;
  queuedArea_ += std::fabs(twice) * 0.5;
}

void GeometryBatch::flush() {
  if (vertices_.empty()) return;
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, mode_);
    // SDL runs a texture's queued draws before its filter changes.
    const SDL_ScaleMode scale = nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode was = scale;
    if (SDL_GetTextureScaleMode(texture_, &was) == 0 && was != scale) SDL_SetTextureScaleMode(texture_, scale);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode_);
  }
  clips_.drawClipped([this] {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++callsMade_;
  });
  quadsDrawn_ += static_cast<long>(vertices_.size() / 4);
  if (mode_ == SDL_BLENDMODE_NONE) unblendedQuads_ += static_cast<long>(vertices_.size() / 4);
  if (nearest_) nearestQuads_ += static_cast<long>(vertices_.size() / 4);
  areaDrawn_ += queuedArea_;
  queuedArea_ = 0.0;
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
