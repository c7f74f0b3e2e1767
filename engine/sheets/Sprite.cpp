/*
 * Makes sprites from an image, a texture rect, a frame or a frame name, and draws the frame they
 * hold. The creators that take a source narrow it down to a SpriteFrame, and both they and the
 * setters end in show, which changes frame, name and content size together. At draw time
 * getImageRect places the trimmed image inside the untrimmed size, and the node's transform turns
 * that rectangle into the four corners given to the renderer.
 */
#include "engine/sheets/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/render/Renderer.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& imageFile) {
  return createWithTexture(TextureCache::getInstance()->addImage(imageFile));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    noteMissingAsset("sprite frame \"" + frameName + "\"");
    return nullptr;
  }
  // The requested name is passed on because it may be an alias, which differs from the frame's own
  // name.
  return engine::create<Sprite>(frame, frameName);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return frame ? engine::create<Sprite>(frame) : nullptr; }

// A null texture passes through as null, so create(imageFile) needs no check of its own.
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return texture ? createWithTexture(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return texture ? createWithSpriteFrame(SpriteFrame::create(texture, rect)) : nullptr;
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

// The frame must not be null, since its name is read at once; createWithSpriteFrame checks this
// beforehand.
bool Sprite::init(SpriteFrame* frame) { return init(frame, frame->getName()); }

bool Sprite::init(SpriteFrame* frame, const std::string& frameName) {
  init();
  show(frame, frameName);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    warn("setSpriteFrame: null frame ignored");
    return;
  }
  show(frame, frame->getName());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    noteMissingAsset("sprite frame \"" + frameName + "\"");
    return;
  }
  show(frame, frameName);
}

// The new frame takes its own reference to the texture before show releases the old frame, so the
// texture survives even if that frame was its last holder. Any rotation, trim offset and name are
// dropped.
void Sprite::setTextureRect(const Rect& rect) { show(SpriteFrame::create(getTexture(), rect), ""); }

void Sprite::show(SpriteFrame* frame, const std::string& name) {
  frame_ = frame;
  frameName_ = name;
  setContentSize(frame->getOriginalSize());
}

Rect Sprite::getImageRect() const {
  if (!frame_) return Rect();
  const Size& whole = frame_->getOriginalSize();
  const Size& image = frame_->getRect().size;
  // A flip mirrors the trim offset about the centre. With a whole of 100 by 80, an image of 60 by
  // 40 and an offset of (5, -3), the image starts at (25, 17); flipped in x it starts at (15, 17).
  const Vec2 offset(flippedX_ ? -frame_->getOffset().x : frame_->getOffset().x,
                    flippedY_ ? -frame_->getOffset().y : frame_->getOffset().y);
  return Rect((whole.width - image.width) * 0.5f + offset.x, (whole.height - image.height) * 0.5f + offset.y,
              image.width, image.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* texture = getTexture();
  // A sprite without a frame also has no texture, so frame_ is not null below.
  if (!texture) return;
  Vec2 corners[4];
  quadCorners(nodeToWorld, getImageRect(), corners);
  // The renderer maps the texture's corners onto the quad's in order, so swapping corners mirrors.
  if (flippedX_) {
    std::swap(corners[0], corners[1]);
    std::swap(corners[2], corners[3]);
  }
  if (flippedY_) {
    std::swap(corners[0], corners[2]);
    std::swap(corners[1], corners[3]);
  }
  renderer.drawTexturedQuad(texture, frame_->getRect(), frame_->isRotated(), corners,
                            Color4B(getDisplayedColor(), getDisplayedOpacity()), blend_);
}

}  // namespace engine
