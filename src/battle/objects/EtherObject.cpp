#include "battle/objects/EtherObject.h"

#include "battle/objects/SheetCells.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/util/Random.h"

namespace {
constexpr SheetCells kOrbCells{"effect/etherBall.png", 128, 4, 24};
constexpr float kOrbDelay = 0.04f;
}  // namespace

EtherObject::~EtherObject() {
  if (sprite) {
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
  }
  removeAllChildrenWithCleanup(true);
}

bool EtherObject::init(int value, engine::Vec2 point) {
  if (!engine::Node::init()) return false;
  etherValue = value;
  isActive = true;
  lifeTime = kLifeTime;
  setPosition(point);
  sprite = createLoopingCellSprite(kOrbCells, kOrbDelay);
  // Drawn whether or not the picture exists, so the art never changes a battle.
  const float scale = engine::Random::floatInRange(0.2f, 0.4f);
  if (!sprite) return true;
  sprite->setScale(scale);
  sprite->setOpacity(40);
  addChild(sprite, 1);
  // The picture rises over the spot where the orb lies, then bobs there.
  engine::Sprite* picture = sprite;
  sprite->runAction(engine::Sequence::create({engine::MoveBy::create(2.f, engine::Vec2(0, 50)), engine::CallFunc::create([picture] {
    picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(1.f, engine::Vec2(0, -10)), engine::MoveBy::create(1.f, engine::Vec2(0, 10))})));
  })}));
  return true;
}
