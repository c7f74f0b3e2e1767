#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

// The clipping levels of one frame on an SDL renderer: each clipping node's stencil, then its
// content, then the two laid together (see ClippingRenderer).
//
// With render targets, each level draws its stencil into a mask texture and its content into a
// content texture (both transparent, the output's size), then lays the content over what was below
// through the mask: on the GPU with custom blend modes, else on the CPU over the affected pixels
// only. Without render targets the stencil is only measured and the content is clipped to the
// rectangle around it (inverted: not clipped).
class ClipStack {
 public:
  ClipStack(SDL_Renderer* renderer, bool renderTargets, bool customBlends);
  ~ClipStack();
  ClipStack(const ClipStack&) = delete;
  ClipStack& operator=(const ClipStack&) = delete;

  // A new frame on the renderer's current output of the given size, clipped to frameClip.
  void beginFrame(const SDL_Rect& frameClip, int outputWidth, int outputHeight);
  // A stencil pixel marks when its alpha is above the threshold; at 1 or more every pixel of every
  // quad the stencil draws marks. Inverted, the content shows outside the marks.
  void beginStencil(float alphaThreshold, bool inverted);
  void beginContent();
  void end();

  bool inStencil() const { return !levels_.empty() && levels_.back().stencilPhase; }
  // In the stencil phase: whether stencil quads are drawn into a mask (else only measured).
  bool masks() const { return levels_.back().masked; }
  float threshold() const { return levels_.back().threshold; }
  // Grows the current stencil's bounds by the given pixel positions.
  void measure(const SDL_FPoint* points, int count);

 private:
  struct Level {
    float threshold;
    bool inverted;
    bool masked;
    bool stencilPhase = true;
    SDL_Texture* below;  // the target the level lays its content on
    SDL_Rect clipBefore;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  };
  struct Targets {
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
  };

  bool ensureTargets(size_t depth);
  SDL_Rect stencilBounds(const Level& level) const;
  void applyClip() const;
  void compositeOnGpu(const Level& level, const Targets& targets);
  void compositeOnCpu(const Level& level, const Targets& targets);
  void releaseTextures();

  SDL_Renderer* renderer_;
  bool renderTargets_;
  bool customBlends_;
  int width_ = 0;
  int height_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<Level> levels_;
  std::vector<Targets> pool_;  // by depth, the output's size
  SDL_Texture* upload_ = nullptr;  // the CPU composite's result
  std::vector<unsigned char> content_, mask_, below_;
};

}  // namespace engine
