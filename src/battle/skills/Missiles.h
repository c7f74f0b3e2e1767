#pragma once
// What the single-missile draws share: the shot's preconditions, the missile sprite and its depth.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/sheets/SpriteFrameCache.h"

namespace missiles {

// The shooter's target when the shot can be made: the shooter exists and its target exists and is
// alive (or may be dead, for the fire arrow); null otherwise.
inline Unit* shotTarget(Unit* shooter, bool deadTargetAllowed) {
  if (!shooter || !shooter->isExistUnit()) return nullptr;
  Unit* target = shooter->target.get();
  if (!target || !target->isExistUnit()) return nullptr;
  if (!target->isAlive && !deadTargetAllowed) return nullptr;
  return target;
}

// In front of both fighters: 3000 minus the lower of the two points, truncated.
inline int depthBetween(engine::Vec2 start, engine::Vec2 end) {
  return static_cast<int>(3000.f - std::min(start.y, end.y));
}

// A missile of a frame of "ui/battleObject.plist", a child of the board at `start`. A missing frame
// gives an empty sprite, so that the shot still lands.
inline engine::Sprite* addMissile(BattleBoard& board, const char* frame, engine::Vec2 start, int depth) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  engine::Sprite* missile = engine::Sprite::createWithSpriteFrameName(frame);
  if (!missile) missile = engine::Sprite::create();
  board.addChild(missile, depth);
  missile->setPosition(start);
  return missile;
}

}  // namespace missiles
