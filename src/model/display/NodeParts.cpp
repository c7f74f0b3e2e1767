/*
 * Builds sprites, frame animations and shadowed labels from engine objects, checking what can be
 * missing before using it. A missing sprite or label ends its builder with null, while a missing
 * animation frame only shortens the animation.
 */
#include "model/display/NodeParts.h"

#include "engine/sheets/MissingAssets.h"
#include "engine/sheets/SpriteFrameCache.h"

engine::Sprite* addSpritePart(engine::Node& parent, const std::string& frameName, engine::Vec2 position, int z) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  parent.addChild(sprite, z);
  return sprite;
}

engine::Animation* createFrameAnimation(const std::vector<std::string>& frameNames, float delay) {
  engine::Animation* animation = engine::Animation::create();
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (const std::string& name : frameNames) {
    engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
    if (!frame) {
      engine::noteMissingAsset("sprite frame \"" + name + "\"");
      // The remaining frames keep their order and close the gap, so with one of five names missing
      // the animation holds four frames at the same delay.
      continue;
    }
    animation->addSpriteFrame(frame);
  }
  animation->setDelayPerUnit(delay);
  return animation;
}

engine::Label* createShadowedLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                   const engine::Color3B& colour) {
  engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
  if (!label) return nullptr;
  label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
  // The colour has no alpha of its own; 255 makes the text opaque.
  label->setTextColor(engine::Color4B(colour, 255));
  return label;
}
