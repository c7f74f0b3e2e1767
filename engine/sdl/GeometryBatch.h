#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

class ClipStack;

// Quads queued for one SDL_RenderGeometry call while their texture and blend mode stay the same,
// so that a run of particles or sprites from one sheet is one call instead of one per quad.
class GeometryBatch {
 public:
  // Draws within the clips' region.
  GeometryBatch(SDL_Renderer* renderer, const ClipStack& clips) : renderer_(renderer), clips_(clips) {}

  // Corners in the order bottom-left, bottom-right, top-left, top-right. A null texture draws
  // plain colour. A texture is sampled smoothly unless `nearest`.
  void addQuad(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex corners[4], bool nearest = false);
  // Draws what is queued; done before anything that changes where or how it would draw.
  void flush();
  // Quads drawn by flushes so far and SDL calls made for them (one per rectangle of the clip region).
  long quadsDrawn() const { return quadsDrawn_; }
  long callsMade() const { return callsMade_; }
  // Of the quads drawn, those drawn without blending, and those sampled nearest.
  long unblendedQuads() const { return unblendedQuads_; }
  long nearestQuads() const { return nearestQuads_; }
  // The area of the quads drawn (pixels, before clipping): how much the rasteriser has to fill.
  double areaDrawn() const { return areaDrawn_; }

 private:
  SDL_Renderer* renderer_;
  const ClipStack& clips_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
  bool nearest_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long quadsDrawn_ = 0;
  long callsMade_ = 0;
  long unblendedQuads_ = 0;
  long nearestQuads_ = 0;
  double areaDrawn_ = 0.0;
  double queuedArea_ = 0.0;
};

}  // namespace engine
