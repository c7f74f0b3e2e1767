/*
 * A visit of the scene is written down as a flat list of 32-bit words and compared with the list
 * from the visit before. unchanged writes the sizes and then has the director visit the scene with
 * this object as the renderer, so the draw and clip methods append their entries in drawing order.
 * Each entry opens with a tag and puts its fields in a fixed order, which the comparison relies
 * on.
 */
#include "engine/sdl/FrameFingerprint.h"

#include <cstring>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/effects/ClippingNode.h"
#include "engine/sheets/Texture2D.h"
#include "engine/text/Label.h"

namespace engine {

namespace {

// What each entry is, so that two different runs of calls cannot read as the same words.
enum Tag : uint32_t { kFrame = 1, kTexturedQuad, kColorQuad, kLabel, kClip, kClipContent, kClipEnd };

}  // namespace

bool FrameFingerprint::unchanged(Director& director, int outputWidth, int outputHeight) {
  // The last take moves to kept_, and the older buffer is emptied and filled again, so its memory
  // is reused.
  words_.swap(kept_);
  words_.clear();
  put(kFrame);
  put(static_cast<uint32_t>(outputWidth));
  put(static_cast<uint32_t>(outputHeight));
  const View* view = director.getView();
  const Size design = view ? view->getDesignResolutionSize() : Size();
  put(design.width);
  put(design.height);
  director.visitScene(*this);
  const bool same = valid_ && words_ == kept_;
  valid_ = true;
  return same;
}

// Compares by bits: 0.0 and -0.0 count as different, which costs at most one needless redraw, and
// a NaN equals itself.
void FrameFingerprint::put(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  put(bits);
}

void FrameFingerprint::put(const void* pointer) {
  const auto bits = reinterpret_cast<uintptr_t>(pointer);
  put(static_cast<uint32_t>(bits));
  // Widened first, because shifting a 32-bit pointer value by 32 would be undefined.
  put(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

void FrameFingerprint::put(const Vec2 corners[4]) {
  for (int i = 0; i < 4; ++i) {
    put(corners[i].x);
    put(corners[i].y);
  }
}

void FrameFingerprint::put(const Color4B& color) {
  // One byte per channel: r 1, g 2, b 3 and a 4 give 0x04030201.
  put(static_cast<uint32_t>(color.r) | static_cast<uint32_t>(color.g) << 8 | static_cast<uint32_t>(color.b) << 16 |
      static_cast<uint32_t>(color.a) << 24);
}

void FrameFingerprint::put(const BlendFunc& blend) {
  // The two factors stay apart as long as dst fits in 16 bits.
  put(static_cast<uint32_t>(blend.src) << 16 | static_cast<uint32_t>(blend.dst));
}

void FrameFingerprint::put(const AffineTransform& t) {
  for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) put(v);
}

void FrameFingerprint::drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                                        const Color4B& color, const BlendFunc& blend) {
  put(kTexturedQuad);
  put(static_cast<const void*>(texture));
  put(texture ? texture->getBackendHandle().get() : nullptr);
  for (float v : {texRect.origin.x, texRect.origin.y, texRect.size.width, texRect.size.height}) put(v);
  put(static_cast<uint32_t>(rotated));
  put(corners);
  put(color);
  put(blend);
}

void FrameFingerprint::drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
  put(kColorQuad);
  put(corners);
  put(color);
  put(blend);
}

void FrameFingerprint::drawLabel(const Label& label, const AffineTransform& nodeToWorld) {
  // The handle stands for the lines and the shadow's blur: the label drops it when either changes.
  put(kLabel);
  put(static_cast<const void*>(&label));
  put(label.getTextHandle().get());
  put(nodeToWorld);
  put(label.getTextColor());
  const Color3B& tint = label.getDisplayedColor();
  put(Color4B(tint.r, tint.g, tint.b, label.getDisplayedOpacity()));
  const Label::Shadow& shadow = label.getShadow();
  put(static_cast<uint32_t>(shadow.enabled));
  // A shadow that is off adds nothing more, so changes to its colour or offset do not force a
  // redraw.
  if (!shadow.enabled) return;
  put(shadow.color);
  put(shadow.offset.width);
  put(shadow.offset.height);
}

void FrameFingerprint::beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) {
  put(kClip);
  put(node.getAlphaThreshold());
  put(static_cast<uint32_t>(node.isInverted()));
  // The stencil's draws come back through this same object and land between the two tags, which
  // keeps them distinct from the content's.
  node.visitStencil(*this, nodeToWorld);
  put(kClipContent);
}

void FrameFingerprint::endClip(const ClippingNode&, const AffineTransform&) { put(kClipEnd); }

}  // namespace engine
