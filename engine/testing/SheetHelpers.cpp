/*
 * Puts frames made from a size alone into the shared sprite frame cache, so that code looking up
 * their names there finds them.
 */
#include "engine/testing/SheetHelpers.h"

#include "engine/sheets/SpriteFrameCache.h"

namespace engine::testing {

SpriteFrame* registerFrame(const std::string& name, const Size& size) {
  SpriteFrame* frame = SpriteFrame::createWithSize(size);
  SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
  return frame;
}

void registerFrames(const std::vector<std::string>& names, const Size& size) {
  for (const std::string& name : names) registerFrame(name, size);
}

}  // namespace engine::testing
