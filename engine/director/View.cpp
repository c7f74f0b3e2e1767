/*
 * Fits a design area into a window frame with one uniform scale, recomputed whenever either size
 * changes, from which the viewport and the frame-to-design mapping are derived on request.
 */
#include "engine/director/View.h"

#include <algorithm>

namespace engine {

namespace {
Size defaultFrameSize{640.f, 1136.f};
}

void View::setDefaultFrameSize(const Size& size) { defaultFrameSize = size; }
Size View::getDefaultFrameSize() { return defaultFrameSize; }

bool View::init(const std::string& name, const Size& frameSize) {
  name_ = name;
  frameSize_ = frameSize;
  designSize_ = frameSize;
  updateScale();
  return true;
}

void View::setFrameSize(const Size& size) {
  frameSize_ = size;
  updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0.f || height <= 0.f) return;
  designSize_ = Size(width, height);
  updateScale();
}

void View::updateScale() {
  if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
    scale_ = 1.f;
    return;
  }
  // The smaller ratio wins so that both sides fit: a 640x1136 frame with a 320x480 design gives
  // min(2, 2.37) = 2, leaving bars of 88 above and below.
  scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Rect View::getViewportRect() const {
  const float w = designSize_.width * scale_;
  const float h = designSize_.height * scale_;
  return {(frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h};
}

Vec2 View::frameToDesign(const Vec2& p) const {
  const Rect vp = getViewportRect();
  // A frame with no width or height gives a scale of 0, which must not reach the divisions below.
  if (scale_ <= 0.f) return p;
  return {(p.x - vp.getMinX()) / scale_, designSize_.height - (p.y - vp.getMinY()) / scale_};
}

}  // namespace engine
