/*
 * Fills in one status from its code and seconds, with the icon looked up in the status table.
 */
#include "model/units/BuffObj.h"

#include "engine/sheets/SpriteFrameCache.h"
#include "model/units/StatusTable.h"

bool BuffObj::init(int type, int seconds) {
  if (!engine::Node::init()) return false;
  buffType = type;
  remainTime = seconds;
  isRemoved = false;
  isTimeless = false;
  // Loaded before the sprite is made, because the sprite is found by its frame name in this cache.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const std::string frame = getBuffFileName(type);
  // A status whose icon frame is missing works the same, without an icon.
  iconSprite = frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
  isTimeless = type == kBuffRecovery;
  return true;
}

std::string BuffObj::getBuffFileName(int type) {
  const StatusInfo* info = statusInfo(type);
  return info ? info->iconFrame : std::string();
}
