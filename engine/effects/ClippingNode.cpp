/*
 * Masks a node's children by a stencil. When drawing, it brackets the node's own visit between
 * beginClip and endClip on a renderer that can mask; for point queries, it replays the stencil's
 * draw calls into a probe that records coverage instead of pixels. It also passes enter, exit and
 * cleanup on to a stencil without a parent, checking isRunning so that such a stencil is not
 * entered or exited twice.
 */
#include "engine/effects/ClippingNode.h"

#include "engine/effects/ClippingRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Twice the signed area of the triangle (a, b, p): which side of a->b the point is on.
float side(const Vec2& a, const Vec2& b, const Vec2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Corners in the renderer's order (bottom-left, bottom-right, top-left, top-right), edges inside.
bool quadContains(const Vec2 corners[4], const Vec2& p) {
  // Swaps the last two corners so that neighbours in the ring share an edge; the given order would
  // step along the diagonal from bottom-right to top-left.
  const Vec2 ring[4] = {corners[0], corners[1], corners[3], corners[2]};
  // With all corners on one spot every side value is 0, so without this test the quad would seem
  // to contain every point.
  if (side(ring[0], ring[1], ring[2]) == 0.f && side(ring[0], ring[2], ring[3]) == 0.f) return false;  // no area
  bool anyLeft = false, anyRight = false;
  for (int i = 0; i < 4; ++i) {
    const float s = side(ring[i], ring[(i + 1) % 4], p);
    anyLeft |= s > 0.f;
    anyRight |= s < 0.f;
  }
  // Accepting either sign, as long as the signs do not mix, makes this work for mirrored quads
  // too, whose corners run the other way round.
  return !(anyLeft && anyRight);
}

// Stands in for the pixels: hears the stencil's quads and tells whether one covers the point.
class StencilProbe : public Renderer {
 public:
  StencilProbe(const ClippingNode& clip, const Vec2& point) : clip_(clip), point_(point) {}
  void drawTexturedQuad(Texture2D*, const Rect&, bool, const Vec2 corners[4], const Color4B& color,
                        const BlendFunc&) override {
    probe(corners, color);
  }
  void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc&) override { probe(corners, color); }
  bool covered() const { return covered_; }

 private:
  void probe(const Vec2 corners[4], const Color4B& color) {
    if (!covered_ && clip_.passesAlpha(static_cast<float>(color.a) / 255.f)) covered_ = quadContains(corners, point_);
  }
  const ClippingNode& clip_;
  Vec2 point_;
  bool covered_ = false;
};

}  // namespace

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_.get()) return;
  // The old stencil has to leave before the assignment, since ownsStencilLife looks at whatever
  // stencil_ holds at that moment.
  if (isRunning() && ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (isRunning() && ownsStencilLife() && !stencil_->isRunning()) stencil_->onEnter();
}

bool ClippingNode::showsPoint(const Vec2& worldPoint) const {
  if (!stencil_) return true;
  StencilProbe probe(*this, worldPoint);
  visitStencil(probe, getNodeToWorldTransform());
  // A covered point is seen when not inverted (true != false) and hidden when inverted (true !=
  // true).
  return probe.covered() != inverted_;
}

void ClippingNode::visitStencil(Renderer& renderer, const AffineTransform& nodeToWorld) const {
  if (stencil_) stencil_->visit(renderer, nodeToWorld);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  auto* masking = stencil_ && isVisible() ? dynamic_cast<ClippingRenderer*>(&renderer) : nullptr;
  if (!masking) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
  masking->beginClip(*this, toWorld);
  Node::visit(renderer, parentToWorld);
  masking->endClip(*this, toWorld);
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (ownsStencilLife() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  // The reverse of onEnter: the stencil leaves before its node does, as it entered after it.
  if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  Node::cleanup();
  if (ownsStencilLife()) stencil_->cleanup();
}

}  // namespace engine
