#pragma once
#include "engine/base/Geometry.h"

namespace engine {

class ClippingNode;
class Renderer;

// What a drawing backend implements, beside Renderer, to mask the children of clipping nodes.
// A clipping node with a stencil calls beginClip before it draws itself and its children and
// endClip after them, both with its own node-to-world transform; calls nest for nested clipping
// nodes. A backend that is not a ClippingRenderer draws the children unclipped.
//
// The SDL backend (SdlRenderer) does it by drawing the stencil (ClippingNode::visitStencil) into a
// target texture at beginClip and what comes between the two calls into a second one; at endClip it
// keeps the children's pixels where the stencil's alpha passes (ClippingNode::passesAlpha; with
// isInverted, where it does not) and composes the result onto the target that was current before
// beginClip. Where a pixel counts is the same rule that ClippingNode::showsPoint answers without
// pixels. Without render targets it clips to the rectangle around the stencil (inverted: not at all).
class ClippingRenderer {
 public:
  virtual ~ClippingRenderer() = default;
  virtual void beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) = 0;
  virtual void endClip(const ClippingNode& node, const AffineTransform& nodeToWorld) = 0;
};

}  // namespace engine
