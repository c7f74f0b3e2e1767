/*
 * Recycles effect sprites through a list of references. giveBack stores a sprite without asking
 * who else still holds it; take asks later, picking the first entry with no parent and no other
 * holder. An entry handed out leaves the list, so it must be given back to be reused, and when
 * none qualifies a new sprite is made.
 */
#include "battle/effects/EffectSpritePool.h"

#include "engine/scene/Node.h"

namespace {

void resetToFresh(engine::Sprite& sprite, engine::SpriteFrame* frame) {
  sprite.setSpriteFrame(frame);
  sprite.setPosition(engine::Vec2());
  sprite.setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sprite.setIgnoreAnchorPointForPosition(false);
  sprite.setScale(1.f);
  sprite.setRotation(0.f);
  sprite.setOpacity(255);
  sprite.setColor(engine::Color3B::WHITE);
  sprite.setCascadeOpacityEnabled(false);
  sprite.setCascadeColorEnabled(false);
  sprite.setBlendFunc(engine::BlendFunc::NORMAL);
  sprite.setFlippedX(false);
  sprite.setFlippedY(false);
  sprite.setVisible(true);
  sprite.setAnimatedOnlyWhenSeen(false);
  sprite.setTag(engine::Node::INVALID_TAG);
  if (!sprite.getName().empty()) sprite.setName("");
  sprite.setUserData(nullptr);
  sprite.setLocalZOrder(0);
  if (sprite.isPaused()) sprite.resume();
}

}  // namespace

engine::Sprite* EffectSpritePool::take(engine::SpriteFrame* frame) {
  if (!frame) return nullptr;
  for (size_t i = 0; i < kept_.size(); ++i) {
    engine::Sprite* sprite = kept_[i].get();
    // A count of 1 is the pool's own reference; a higher one means something still uses the
    // sprite.
    if (sprite->getReferenceCount() != 1 || sprite->getParent()) continue;
    // Left as a fresh one is: held only by the autorelease pool until the caller adds it.
    sprite->retain();
    sprite->autorelease();
    // The last entry fills the gap, as the order of the list has no meaning.
    kept_[i] = std::move(kept_.back());
    kept_.pop_back();
    resetToFresh(*sprite, frame);
    return sprite;
  }
  return engine::Sprite::createWithSpriteFrame(frame);
}

void EffectSpritePool::giveBack(engine::Sprite* sprite) {
  if (!sprite || kept_.size() >= kKept) return;
  if (kept_.capacity() < kKept) kept_.reserve(kKept);
  kept_.emplace_back(sprite);
}
