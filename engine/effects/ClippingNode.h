#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil is drawn (or, inverted, only where it is not). The
// stencil is a node placed in the clipping node's space: it may be a node of its own, which the
// clipping node then takes through enter, exit and cleanup (so its actions run) and never draws
// visibly, or one of the clipping node's children, which is then clipped like the others. Without a
// stencil nothing is clipped. Clipping changes only what is seen: hit tests, menus and touches work
// on the children as if it were not there.
class ClippingNode : public Node {
 public:
  static ClippingNode* create(Node* stencil = nullptr) { return engine::create<ClippingNode>(stencil); }
  using Node::init;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // A stencil pixel counts when its alpha (0..1, texture alpha times the drawn colour's alpha) is
  // above the threshold. At 1 (the default) every pixel the stencil draws counts, transparent ones too.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  bool passesAlpha(float alpha) const { return alphaThreshold_ >= 1.f || alpha > alphaThreshold_; }

  // Whether the children drawn at this world point are seen, the stencil's textures taken as opaque
  // (the headless answer to what the pixels show): a point counts as covered when a quad the visible
  // stencil draws contains it and that quad's colour alpha passes the threshold.
  bool showsPoint(const Vec2& worldPoint) const;
  // Draws the stencil (and its children) in this node's space.
  void visitStencil(Renderer& renderer, const AffineTransform& nodeToWorld) const;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  // A stencil with no parent lives through this node.
  bool ownsStencilLife() const { return stencil_ && !stencil_->getParent(); }

  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1.f;
};

}  // namespace engine
