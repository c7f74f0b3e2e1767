#pragma once
#include <SDL2/SDL_render.h>

#include "engine/effects/ClippingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/BackendObjects.h"
#include "engine/sdl/ClipStack.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/LabelTextures.h"
#include "engine/sdl/PixelMapping.h"
#include "engine/sdl/SdlBlend.h"
#include "engine/sdl/TextureStore.h"

namespace engine {

class Director;
class View;

// The scene graph's drawing on an SDL_Renderer (which the caller owns and outlives this): quads
// through SDL_RenderGeometry with vertex colours, textures uploaded on first use, labels rendered
// once per change, blend modes, and clipping nodes (a stencil that is one upright rectangle cuts the
// clip region; any other is drawn first, into a mask, at beginClip; see ClipStack).
class SdlRenderer : public Renderer, public ClippingRenderer {
 public:
  // What the renderer may use; tests take things away to see the fallbacks.
  struct Options {
    bool customBlends = true;
    bool renderTargets = true;
    // A stencil that marks one upright rectangle cuts the clip region instead of drawing a mask.
    bool rectangleClips = true;
    // Quads opaque wherever they are sampled are drawn without blending (same pixels, less work).
    bool unblendOpaque = true;
    // Upright quads drawn at their texels' size are put on whole pixels and sampled nearest.
    bool nearestAtTexelSize = true;
    // The inside of a large quad of a region in one colour is drawn as plain colour.
    bool plainInsideUniform = true;
    // Label textures cut to their glyphs' coverage (see LabelTextures).
    bool trimLabels = true;
  };

  explicit SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, Options{}) {}
  SdlRenderer(SDL_Renderer* renderer, Options options);
  ~SdlRenderer() override = default;

  // Clears the output to black and maps design points through the view's show-all letterbox on the
  // output (without a view, a point is a pixel and the output's height is the design height).
  void beginFrame(const View* view);
  // Draws what is still queued; the caller then presents or reads the pixels.
  void endFrame();
  // beginFrame, the director's scene, endFrame.
  void drawFrame(Director& director);

  void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                        const Color4B& color, const BlendFunc& blend) override;
  void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) override;
  void drawLabel(const Label& label, const AffineTransform& nodeToWorld) override;
  void beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) override;
  void endClip(const ClippingNode& node, const AffineTransform& nodeToWorld) override;

  // The render targets' pixels were lost (SDL's targets or device reset).
  void targetsLost() { clips_.targetsLost(); }

  SDL_Renderer* sdl() const { return sdl_; }
  bool hasCustomBlends() const { return blends_.customSupported(); }
  bool hasRenderTargets() const { return renderTargets_; }
  const GeometryBatch& batch() const { return batch_; }
  const ClipStack& clips() const { return clips_; }
  const TextureStore& textures() const { return textures_; }
  // What the textures this renderer made hold: images, texts and the clipping masks (bytes).
  size_t textureBytes() const { return objects_.textureBytes() + clips_.textureBytes(); }

 private:
  // `onTexels`: the quad is moved onto whole pixels and sampled nearest (see atTexelSize).
  void addQuad(SDL_Texture* texture, const SdlBlend& blend, const Vec2 corners[4], const SDL_FPoint uv[4],
               const Color4B& color, bool onTexels = false);
  SdlBlend unblendedWhenOpaque(SdlBlend blend, const Color4B& color, Texture2D* texture, const Rect& texRect,
                               bool rotated, const Vec2 corners[4], bool onTexels);
  // A large upright quad of a region in one colour: its inside, where smooth sampling reaches no
  // other texel, as a quad of plain colour; the half-texel rim around it as it was. False when the
  // quad is not one.
  bool drawUniformInside(Texture2D& texture, SDL_Texture* uploaded, const Rect& texRect, const Vec2 corners[4],
                         const SDL_FPoint uv[4], const Color4B& color, const SdlBlend& blend);
  bool showsTexelPerPixel(const Vec2 corners[4], const Rect& texRect) const;
  // Whether the quad is drawn upright at the size of its texels (w x h, whole texels from a whole
  // texel), so that on whole pixels each pixel shows one texel whole.
  bool atTexelSize(const Vec2 corners[4], float w, float h) const;
  // Whether any of the label's texts could show where it is drawn.
  bool mayShow(const Label& label, const AffineTransform& nodeToWorld) const;
  // Whether a quad with these corners (design points) could show in the clip.
  bool mayShow(const Vec2 corners[4]) const;
  // A quad drawn while a stencil is drawn: it marks the mask (or is only measured).
  void addStencilQuad(SDL_Texture* texture, Texture2D* source, const Vec2 corners[4], const SDL_FPoint uv[4],
                      const Color4B& color);

  SDL_Renderer* sdl_;
  bool renderTargets_;
  bool rectangleClips_;
  bool unblendOpaque_;
  bool nearestAtTexelSize_;
  bool plainInsideUniform_;
  bool software_;  // SDL's own rasteriser (see StencilShape)
  SdlBlendModes blends_;
  // The SDL textures kept in engine objects' handles, freed with this renderer.
  BackendObjects objects_;
  TextureStore textures_;
  LabelTextures labels_;
  ClipStack clips_;
  GeometryBatch batch_;
  PixelMapping mapping_;
};

}  // namespace engine
