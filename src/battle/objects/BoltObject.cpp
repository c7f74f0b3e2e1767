/*
 * Sets up a bolt that can hit as soon as init returns, loading the battle sheet before its sprite
 * is made. Damage below 2 is raised to 2.
 */
#include "battle/objects/BoltObject.h"

#include <algorithm>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"

BoltObject::~BoltObject() { removeAllChildrenWithCleanup(true); }

bool BoltObject::init(Unit* owner_, int damage_, int side_) {
  if (!engine::Node::init()) return false;
  owner = owner_;
  damage = std::max(damage_, 2);
  side = side_;
  isActive = true;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleScene.plist");
  sprite = addSpritePart(*this, "arrowSpr.png", engine::Vec2(0, 0), 0);
  return true;
}
