/*
 * Builds a ground effect at its point with a looping sprite chosen by kind: fire patches and
 * poison pools have their own cells, while the other pools share the cloud cells and differ by
 * tint. A missing picture leaves sprite null and init still succeeds, so code using the sprite
 * must test it.
 */
#include "battle/objects/EffectObject.h"

#include "battle/objects/SheetCells.h"
#include "engine/util/Random.h"
#include "model/units/Unit.h"

namespace {

constexpr SheetCells kFireCells{"effect/fireFrameEff.png", 64, 8, 64};
constexpr SheetCells kCloudCells{"effect/healCloud.png", 128, 4, 16};
constexpr SheetCells kPoisonCells{"effect/fireBall.png", 128, 4, 16};
constexpr float kFireDelay = 0.02f;
constexpr float kPoolDelay = 0.08f;

}  // namespace

EffectObject::~EffectObject() { removeAllChildrenWithCleanup(true); }

bool EffectObject::init(int kind_, int seconds, Unit* owner_, engine::Vec2 point) {
  if (!engine::Node::init()) return false;
  owner = owner_;
  kind = kind_;
  lifeTime = seconds;
  // Copied now because the owner is only held weakly and may be gone while the effect lasts;
  // without an owner the side is 0.
  side = owner_ ? owner_->currentSide : 0;
  scaleLevel = 2;
  power = 2;
  isExpired = false;
  sprite = nullptr;
  setPosition(point);

  if (kind == FirePatch) {
    sprite = createLoopingCellSprite(kFireCells, kFireDelay);
    // The scale is drawn whether or not the picture exists, so the art never changes a battle.
    const float scale = scaleLevel == 2 ? engine::Random::floatInRange(1.2f, 1.8f) : 1.f;
    if (sprite) {
      // Anchored at the middle of the bottom edge, the flames stand on the effect's point and grow
      // upwards with the scale.
      sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
      sprite->setScale(scale);
    }
  } else {
    sprite = createLoopingCellSprite(kind == PoisonPool ? kPoisonCells : kCloudCells, kPoolDelay);
    if (sprite) {
      sprite->setOpacity(180);
      sprite->setScaleX(2);
      sprite->setScaleY(1.5f);
      if (kind == PoisonPool) sprite->setColor(engine::Color3B::GREEN);
      if (kind == SpeedPool) sprite->setColor(engine::Color3B::ORANGE);
      if (kind == ExpPool) sprite->setColor(engine::Color3B{144, 0, 255});
    }
  }
  if (sprite) addChild(sprite);
  return true;
}
