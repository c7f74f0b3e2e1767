/*
 * Cuts a sprite frame into nine slices and draws them so that the middle row and column take up
 * the size left over by the caps. Setting the content size or the cap insets ends in layout, which
 * rebuilds the destination and source rects in slices_; draw only reads them. layout needs frame_,
 * so the frame has to be set before either setter runs.
 */
#include "engine/effects/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"

namespace engine {

namespace {

// One axis: the node's length split into the two caps and the stretched middle.
struct Span {
  float low, middle, high;
};

// A length too short for both caps is shared between them in proportion: length 30 with caps 20
// and 40 gives 10, 0 and 20. A negative length counts as 0.
Span splitAxis(float length, float lowCap, float highCap) {
  length = std::max(length, 0.f);
  const float caps = lowCap + highCap;
  if (length >= caps) return {lowCap, length - caps, highCap};
  const float low = caps > 0.f ? length * lowCap / caps : 0.f;
  return {low, 0.f, length - low};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& frameOrFile, const Rect& capInsets) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameOrFile)) {
    return createWithSpriteFrame(frame, capInsets);
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(frameOrFile);
  return texture ? createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())), capInsets)
                 : nullptr;
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
  setAnchorPoint({0.5f, 0.5f});
  // Set before the two setters below, since their layout calls read it. The size comes last, so
  // the final layout has both insets and size.
  frame_ = frame;
  setCapInsets(capInsets);
  setContentSize(frame->getRect().size);
  return true;
}

void Scale9Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  layout();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  const Size image = frame_->getRect().size;
  if (capInsets == Rect()) {
    capInsets_ = Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
  } else {
    // Insets reaching past the image are cut to it.
    const float x = std::clamp(capInsets.origin.x, 0.f, image.width);
    const float y = std::clamp(capInsets.origin.y, 0.f, image.height);
    // The size is cut to what remains after the origin: on an image 30 wide, x 20 and width 25
    // give width 10, which leaves no right cap.
    capInsets_ = Rect(x, y, std::clamp(capInsets.size.width, 0.f, image.width - x),
                      std::clamp(capInsets.size.height, 0.f, image.height - y));
  }
  layout();
}

void Scale9Sprite::layout() {
  const Size image = frame_->getRect().size;
  const Rect& in = capInsets_;
  // Image columns left to right and rows bottom to top (image y runs down).
  const float srcX[3] = {0.f, in.getMinX(), in.getMaxX()};
  const float srcW[3] = {in.getMinX(), in.size.width, image.width - in.getMaxX()};
  // Row 0 is the image's bottom strip, so it starts at the insets' larger y. With image height 30
  // and insets from y 5 to 20, the row heights are 10, 15 and 5.
  const float srcY[3] = {in.getMaxY(), in.getMinY(), 0.f};
  const float srcH[3] = {image.height - in.getMaxY(), in.size.height, in.getMinY()};

  const Size& size = getContentSize();
  const Span across = splitAxis(size.width, srcW[0], srcW[2]);
  const Span up = splitAxis(size.height, srcH[0], srcH[2]);
  const float dstX[3] = {0.f, across.low, across.low + across.middle};
  const float dstW[3] = {across.low, across.middle, across.high};
  const float dstY[3] = {0.f, up.low, up.low + up.middle};
  const float dstH[3] = {up.low, up.middle, up.high};

  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Slice& slice = slices_[static_cast<size_t>(row * 3 + col)];
      slice.dest = Rect(dstX[col], dstY[row], dstW[col], dstH[row]);
      slice.source = textureRectOf(Rect(srcX[col], srcY[row], srcW[col], srcH[row]));
    }
  }
}

// For a turned frame the size stays in the image's own orientation, and draw passes the rotated
// flag along with it. A 40 by 20 frame at (100, 50) has its top-left 10 by 5 part at (115, 50).
Rect Scale9Sprite::textureRectOf(const Rect& part) const {
  const Rect& frame = frame_->getRect();
  if (!frame_->isRotated()) return Rect(frame.origin + part.origin, part.size);
  // Turned clockwise in the texture: image x runs down the texture, image y runs right to left.
  return Rect(frame.getMinX() + frame.size.height - part.getMaxY(), frame.getMinY() + part.getMinX(),
              part.size.width, part.size.height);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* texture = frame_->getTexture();
  if (!texture) return;
  const Color4B color(getDisplayedColor(), getDisplayedOpacity());
  for (const Slice& slice : slices_) {
    // A middle slice loses its area when the caps shrink, an outer one when the insets touch the
    // image's edge.
    const bool shows = slice.dest.size.width > 0.f && slice.dest.size.height > 0.f &&
                       slice.source.size.width > 0.f && slice.source.size.height > 0.f;
    if (!shows) continue;
    Vec2 corners[4];
    quadCorners(nodeToWorld, slice.dest, corners);
    renderer.drawTexturedQuad(texture, slice.source, frame_->isRotated(), corners, color, blend_);
  }
}

}  // namespace engine
