// The scout's multi-shot: a fan of eleven bolts that hit every fighter of the other side they pass.
#include "battle/BattleBoard.h"
#include "battle/objects/BoltObject.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/SkillPaths.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/SpriteFrameCache.h"

void BattleBoard::drawMultiShot(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const Vec2 start = battletime::chest(shooter);
  const Vec2 aim = shooter->goalPoint + Vec2(0, 24);
  // An aim on the shooter itself has no direction: the fan then points toward the other side.
  const Vec2 forward = shooter->currentSide == 1 ? Vec2(0, 1) : Vec2(0, -1);
  const int damage = battletime::wholeInt(shooter->getAttackDamageValue(code) / 3.0);
  const float flight = battletime::scaled(0.5f);

  for (const Vec2& end : skillpaths::multiShotEnds(start, aim, forward)) {
    auto* bolt = new BoltObject();
    if (!bolt->init(shooter, damage, shooter->currentSide)) {
      bolt->release();
      continue;
    }
    bolt->setPosition(start);
    bolts.pushBack(bolt);
    addChild(bolt, static_cast<int>(3000.f - start.y));
    if (bolt->sprite) bolt->sprite->setRotation(getArrowAngle(start, end));
    bolt->setCascadeOpacityEnabled(true);
    bolt->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::MoveTo::create(flight, end), engine::FadeOut::create(flight)}),
        engine::CallFuncN::create([](engine::Node* node) { static_cast<BoltObject*>(node)->isActive = false; }),
    }));
    bolt->release();
  }
  playEffectSound("sound/se_bowShot.wav");
}
