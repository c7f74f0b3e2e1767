/*
 * Sets up a knife that is active at once and spins for as long as its sprite runs actions. Its
 * path is emptied by init, so points have to be added afterwards.
 */
#include "battle/objects/KnifeObject.h"

#include "engine/actions/RepeatActions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"

namespace {
constexpr float kSpinDelay = 0.025f;
}

KnifeObject::~KnifeObject() { removeAllChildrenWithCleanup(true); }

bool KnifeObject::init(Unit* owner_, int damage_, int side_) {
  if (!engine::Node::init()) return false;
  owner = owner_;
  damage = damage_;
  side = side_;
  isActive = true;
  path.clear();
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleScene.plist");
  sprite = addSpritePart(*this, "throwingKnifeSpr_01.png", engine::Vec2(0, 0), 0);
  // A knife without a picture is still a working one: damage, side and isActive are already set.
  if (!sprite) return true;
  std::vector<std::string> frames;
  // The names run from throwingKnifeSpr_01.png to _04.png; at 0.025 seconds a frame, one spin
  // takes 0.1 seconds.
  for (int n = 1; n <= 4; ++n) frames.push_back(formatName("throwingKnifeSpr_%02d.png", n));
  if (engine::Animation* spin = createFrameAnimation(frames, kSpinDelay)) {
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
  }
  sprite->setScaleY(0.5f);
  return true;
}
