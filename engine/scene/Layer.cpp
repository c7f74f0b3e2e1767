/*
 * Sets up window-sized layers and draws the coloured one as a single quad. LayerColor keeps its
 * fill in the node's own colour and opacity, so draw() gets them with the parents' tint applied.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Layer::init() {
  setAnchorPoint({0.5f, 0.5f});
  // The position then places the bottom-left corner, while scaling and rotation still work about
  // the centre.
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool LayerColor::init(const Color4B& color) {
  const Size win = Director::getInstance()->getWinSize();
  return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  Layer::init();
  setContentSize({width, height});
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Vec2 corners[4];
  quadCorners(nodeToWorld, Rect(0, 0, getContentSize().width, getContentSize().height), corners);
  const Color3B c = getDisplayedColor();
  renderer.drawColorQuad(corners, Color4B(c, getDisplayedOpacity()), blend_);
}

}  // namespace engine
