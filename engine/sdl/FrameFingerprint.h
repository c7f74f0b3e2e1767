#pragma once
#include <cstdint>
#include <vector>

#include "engine/effects/ClippingRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Director;

// What a frame of the director's scene would draw, taken without drawing it: every quad, label and
// clip with all that decides its pixels, so that a frame equal to the one on the screen need not be
// drawn and presented again. Taking it visits the scene once more, which costs far less than filling
// the frame.
//
// Textures and label texts count by the engine object and the backend's handle in it: a text that
// changes drops its handle until it is rendered again, and a texture made anew where an old one
// was has no upload yet, so neither can pass for what was drawn before.
class FrameFingerprint : public Renderer, public ClippingRenderer {
 public:
  // Takes the scene's fingerprint at this output size (pixels) and tells whether it is the one the
  // last take kept, with nothing forgotten since. The new one is kept either way.
  bool unchanged(Director& director, int outputWidth, int outputHeight);
  // The screen may no longer show the last frame (exposed, resized, a lost device): the next take
  // counts as changed.
  void forget() { valid_ = false; }

  void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                        const Color4B& color, const BlendFunc& blend) override;
  void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) override;
  void drawLabel(const Label& label, const AffineTransform& nodeToWorld) override;
  void beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) override;
  void endClip(const ClippingNode& node, const AffineTransform& nodeToWorld) override;

 private:
  void put(uint32_t word) { words_.push_back(word); }
  void put(float value);
  void put(const void* pointer);
  void put(const Vec2 corners[4]);
  void put(const Color4B& color);
  void put(const BlendFunc& blend);
  void put(const AffineTransform& t);

  std::vector<uint32_t> words_;
  std::vector<uint32_t> kept_;
  bool valid_ = false;
};

}  // namespace engine
