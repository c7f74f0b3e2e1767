#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

// The clipping levels of one frame on an SDL renderer: each clipping node's stencil, then its
// content, then the two laid together (see ClippingRenderer).
//
// What may be drawn at a time is a region: a few disjoint pixel rectangles (one for the frame). A
// stencil that marks exactly one upright rectangle (a plain sprite or layer, the usual window or
// wipe) needs no mask: its level cuts the region to the rectangle, or out of it when inverted, and
// the content is drawn once per rectangle of the region with a clip rectangle.
//
// Any other stencil, with render targets, draws into a mask texture and its content into a content
// texture (both transparent, the output's size), then lays the content over what was below through
// the mask: on the GPU with custom blend modes, else on the CPU over the affected pixels only. Each
// pass covers only what it must: a target is cleared where it was last drawn, and the content of a
// stencil that is not inverted is drawn and laid over only within the stencil's bounds (a software
// rasteriser pays for every pixel of a full-screen pass).
// Without render targets such a stencil is only measured and the content is clipped to the
// rectangle around it (inverted: not clipped).
class ClipStack {
 public:
  ClipStack(SDL_Renderer* renderer, bool renderTargets, bool customBlends);
  ~ClipStack();
  ClipStack(const ClipStack&) = delete;
  ClipStack& operator=(const ClipStack&) = delete;

  // A new frame on the renderer's current output of the given size, clipped to frameClip.
  void beginFrame(const SDL_Rect& frameClip, int outputWidth, int outputHeight);
  // A level whose stencil marks exactly the pixels of one rectangle (empty: none).
  void beginRectangle(const SDL_Rect& marked, bool inverted);
  // A level with a stencil of any shape: a stencil pixel marks when its alpha is above the threshold;
  // at 1 or more every pixel of every quad the stencil draws marks. Inverted, the content shows
  // outside the marks. beginContent follows once the stencil is drawn.
  void beginStencil(float alphaThreshold, bool inverted);
  void beginContent();
  void end();

  bool inStencil() const { return !levels_.empty() && levels_.back().stencilPhase; }
  // In the stencil phase: whether stencil quads are drawn into a mask (else only measured).
  bool masks() const { return levels_.back().masked; }
  // Whether the mask is the target, cleared: startMarking makes it so before the first quad that
  // marks (a stencil that marks nothing switches no target).
  bool marking() const { return levels_.back().marking; }
  void startMarking();
  float threshold() const { return levels_.back().threshold; }
  // Grows the current stencil's bounds by the given pixel positions.
  void measure(const SDL_FPoint* points, int count);

  // Runs draw once for each rectangle of the region with the renderer clipped to it (not at all
  // when the region is empty).
  template <class Draw>
  void drawClipped(Draw&& draw) const {
    if (region_.size() == 1) {
      draw();
      return;
    }
    for (const SDL_Rect& r : region_) {
      SDL_RenderSetClipRect(renderer_, &r);
      draw();
    }
  }

  // Whether anything drawn within these pixel bounds could show in the region (false only when
  // certainly not).
  bool mayShow(float minX, float minY, float maxX, float maxY) const;

  // The targets' pixels were lost (a device or render-target reset): they are cleared whole next.
  void targetsLost();

  // Since the renderer was made: how often the render target changed, and the textures the masks
  // keep (bytes).
  long targetSwitches() const { return targetSwitches_; }
  size_t textureBytes() const;

 private:
  using Region = std::vector<SDL_Rect>;
  struct Level {
    float threshold;
    bool inverted;
    bool masked;
    bool stencilPhase;
    SDL_Texture* below;  // the target the level lays its content on
    Region regionBefore;
    SDL_Rect contentArea{0, 0, 0, 0};  // masked: where the content may have been drawn
    bool marking = false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  };
  // A target and the pixels of it that may not be transparent.
  struct Target {
    SDL_Texture* texture = nullptr;
    SDL_Rect drawn{0, 0, 0, 0};
  };
  struct Targets {
    Target mask;
    Target content;
  };

  bool ensureTargets(size_t depth);
  SDL_Rect stencilBounds(const Level& level) const;
  void setTarget(SDL_Texture* target);
  // Makes the target current and transparent where it was drawn; what is drawn next lies within
  // `within`.
  void startOn(Target& target, const SDL_Rect& within);
  void applyClip() const;
  void compositeOnGpu(const Level& level, const Targets& targets);
  void compositeOnCpu(const Level& level, const Targets& targets, const SDL_Rect& r);
  void releaseTextures();

  SDL_Renderer* renderer_;
  bool renderTargets_;
  bool customBlends_;
  int width_ = 0;
  int height_ = 0;
  Region region_;
  std::vector<Level> levels_;
  std::vector<Targets> pool_;  // by depth, the output's size
  SDL_Texture* upload_ = nullptr;  // the CPU composite's result
  std::vector<unsigned char> content_, mask_, below_;
  long targetSwitches_ = 0;
};

}  // namespace engine
