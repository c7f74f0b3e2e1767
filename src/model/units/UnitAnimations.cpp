// A unit's sheets, its state and skill animations and the display parts of a fighter or preview.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"

namespace {

constexpr float kFrameDelay = 0.064f;
constexpr int kFramesPerBlock = 8;
constexpr int kLastFaceClass = 32;  // player classes and the two machines have faces and conditions
constexpr int kConditionPictures = 5;
constexpr int kConditionFrames = 16;
constexpr int kFirstNonThrower = 34;  // classes from here up have no throw or charge frames
constexpr int kBattleMachine = 31;
constexpr int kCastleMachine = 32;
constexpr float kBossScale = 2.0f;
constexpr float kPreviewShadowScale = 2.0f;

enum class BuiltFor { Everyone, NonBosses, Throwers };

struct StateAnimation {
  const char* tag;
  Unit::AnimationBlocks Unit::*blocks;
  int frames;
  bool sideBlocksOnly;  // blocks 1 and 3: the idle poses that start facings use
  BuiltFor builtFor;
};
// In the order they are built.
constexpr std::array<StateAnimation, 7> kStateAnimations = {{
    {"idl", &Unit::idleAnimations, 8, true, BuiltFor::Everyone},
    {"mov", &Unit::moveAnimations, 8, false, BuiltFor::Everyone},
    {"att", &Unit::attackAnimations, 8, false, BuiltFor::Everyone},
    {"die", &Unit::dieAnimations, 8, false, BuiltFor::Everyone},
    {"dmg", &Unit::damageAnimations, 3, false, BuiltFor::NonBosses},
    {"thr", &Unit::throwAnimations, 8, false, BuiltFor::Throwers},
    {"cha", &Unit::chargeAnimations, 8, false, BuiltFor::Throwers},
}};

bool builds(const Unit& unit, BuiltFor who) {
  switch (who) {
    case BuiltFor::Everyone: return true;
    case BuiltFor::NonBosses: return !unit.isBoss;
    case BuiltFor::Throwers:
      return unit.classId < kFirstNonThrower && !unit.isBoss && unit.classId != kBattleMachine &&
             unit.classId != kCastleMachine;
  }
  return false;
}

// Units of one kind build the same frame lists each time one joins, so complete lists are kept in
// the frame cache. The name a pattern gives number -1 stands for the pattern (every pattern here
// puts the number in the same place or ignores it), so the key names one list of names.
engine::Animation* animationOf(const std::function<std::string(int)>& frameName, int first, int count, float delay) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  const std::string key = formatName("%s:%d:%d", frameName(-1).c_str(), first, count);
  if (const engine::RefVector<engine::SpriteFrame>* frames = cache->getFrameList(key)) {
    return engine::Animation::createWithSpriteFrames(*frames, delay);
  }
  std::vector<std::string> names;
  for (int number = first; number < first + count; ++number) names.push_back(frameName(number));
  engine::Animation* animation = createFrameAnimation(names, delay);
  // A list with a frame missing is built anew each time, so that it is noted each time.
  if (animation->getFrames().size() == names.size()) cache->addFrameList(key, animation->getFrames());
  return animation;
}

// One animation per direction block: block b shows frames 8b + first to 8b + first + count - 1.
Unit::AnimationBlocks blocksOf(const std::function<std::string(int)>& frameName, int first, int count, float delay,
                               bool sideBlocksOnly = false) {
  Unit::AnimationBlocks blocks;
  for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
    if (sideBlocksOnly && b != 1 && b != 3) continue;
    blocks[b] = animationOf(frameName, kFramesPerBlock * b + first, count, delay);
  }
  return blocks;
}

std::string prefixOf(const Unit& unit) { return formatName("unit_%s", unit.unitKey.c_str()); }

std::function<std::string(int)> skillFrames(const Unit& unit, int set) {
  return [prefix = prefixOf(unit), set](int number) {
    return formatName("%s_skl%d_%02d.png", prefix.c_str(), set, number);
  };
}

}  // namespace

void Unit::addSpriteFramePlist() {
  auto* cache = engine::SpriteFrameCache::getInstance();
  if (isSimple) {
    cache->addSpriteFramesWithFile("unit/unit_simpleAni.plist");
    return;
  }
  sheetPlistName = formatName("unit/unit_%s.plist", unitKey.c_str());
  cache->addSpriteFramesWithFile(sheetPlistName);
}

void Unit::setInitAnimation() {
  auto* cache = engine::SpriteFrameCache::getInstance();
  addSpriteFramePlist();
  cache->addSpriteFramesWithFile("ui/battleScene.plist");
  cache->addSpriteFramesWithFile("ui/unitFace.plist");
  shadowSprite = addSpritePart(*this, "shadowSpr.png", engine::Vec2(0, 10), 1);
  if (shadowSprite) {
    shadowSprite->setOpacity(150);
    shadowSprite->setScale(spriteScale);
  }

  const std::string prefix = prefixOf(*this);
  if (isSimple) {
    idleAnimations[1] = animationOf(
        [&prefix](int number) { return formatName("simple_%s_idl_%02d.png", prefix.c_str(), number); },
        kFramesPerBlock + 1, kFramesPerBlock, kFrameDelay);
    standAnimation = animationOf(
        [&prefix](int) { return formatName("simple_%s_std_09.png", prefix.c_str()); }, 0, 1, kFrameDelay);
    bodySprite = engine::Sprite::createWithSpriteFrameName(formatName("simple_%s_idl_09.png", prefix.c_str()));
    if (shadowSprite) {
      shadowSprite->setScale(kPreviewShadowScale);
      shadowSprite->setPosition(0, -4);
    }
  } else {
    cache->addSpriteFramesWithFile("ui/battleObject.plist");
    const engine::Vec2 barPosition(-10, spriteScale * 60);
    hpBarBackSprite = addSpritePart(*this, "hpBar_back.png", barPosition, 11);
    if (hpBarBackSprite) {
      hpBarBackSprite->setAnchorPoint(engine::Vec2(0, 0));
      hpBarBackSprite->setOpacity(180);
    }
    hpBarSprite = addSpritePart(*this, currentSide == 1 ? "hpBar.png" : "hpBar_r.png", barPosition, 12);
    if (hpBarSprite) hpBarSprite->setAnchorPoint(engine::Vec2(0, 0));
    iceSprite = engine::Sprite::create("effect/iced.png");
    if (iceSprite) {
      iceSprite->setPosition(0, 24);
      iceSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
      iceSprite->setOpacity(0);
      iceSprite->setScale(0.5f);
      addChild(iceSprite, 2);
    }

    for (const StateAnimation& state : kStateAnimations) {
      if (!builds(*this, state.builtFor)) continue;
      this->*state.blocks = blocksOf(
          [&prefix, tag = state.tag](int number) { return formatName("%s_%s_%02d.png", prefix.c_str(), tag, number); },
          1, state.frames, kFrameDelay, state.sideBlocksOnly);
    }
    bodySprite = engine::Sprite::createWithSpriteFrameName(formatName("%s_idl_09.png", prefix.c_str()));
    setOriginalColor();
    if (isBoss) setBossUnitScale(kBossScale);
  }

  if (classId <= kLastFaceClass) {
    faceAnimation = animationOf([this](int) { return formatName("face_%s.png", unitKey.c_str()); }, 0, 1, kFrameDelay);
    cache->addSpriteFramesWithFile("ui/condition.plist");
    for (int c = 1; c <= kConditionPictures; ++c) {
      conditionAnimations[c - 1] = animationOf(
          [c](int number) { return formatName("condition%d_%02d.png", c, number); }, 1, kConditionFrames, kFrameDelay);
    }
  }

  if (bodySprite) {
    bodySprite->setPosition(0, yOffset + 24);
    addChild(bodySprite, 10);
  }
}

void Unit::setInitSkillAnimation(int slot, int frames) {
  addSpriteFramePlist();
  if (isSimple || slot < 0 || slot >= static_cast<int>(skillAnimations.size())) return;
  skillAnimations[slot] = blocksOf(skillFrames(*this, slot), 1, frames, skillFrameDelays[slot]);
}

void Unit::setInitSkillExRunnig(int set, int frames) {
  addSpriteFramePlist();
  if (isSimple) return;
  skillAnimations[2] = blocksOf(skillFrames(*this, set), 1, frames, skillFrameDelays[2]);
}

void Unit::setInitSkillExReturn(int set, int frames) {
  addSpriteFramePlist();
  if (isSimple) return;
  skillAnimations[3] = blocksOf(skillFrames(*this, set), 5, frames, skillFrameDelays[3]);
}

void Unit::setInitSkillExJump(bool variant) {
  addSpriteFramePlist();
  if (isSimple) return;
  // Take-off, the top of the jump, the landing; the shadow knight also slashes from its second set.
  skillAnimations[0] = blocksOf(skillFrames(*this, 0), 1, 2, skillFrameDelays[0]);
  skillAnimations[1] = blocksOf(skillFrames(*this, 0), 3, 1, skillFrameDelays[1]);
  skillAnimations[2] = blocksOf(skillFrames(*this, 0), 4, 5, skillFrameDelays[2]);
  if (variant) skillAnimations[3] = blocksOf(skillFrames(*this, 1), 1, 8, skillFrameDelays[3]);
}
