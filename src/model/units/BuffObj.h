#pragma once
// One active status of one unit. Never placed in the scene itself; the unit's buffs list holds it.
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Sprite.h"

class BuffObj : public engine::Node {
 public:
  int32_t buffType = 0;    // BuffType 1 to 31
  int32_t remainTime = 0;  // seconds left
  // A child of the unit while the status is shown; held here too, so that it stays valid whoever
  // empties the unit's children.
  engine::RefPtr<engine::Sprite> iconSprite;
  bool isRemoved = false;  // ended, waiting in the unit's buffsToRemove; skipped everywhere
  bool isTimeless = false;  // never counts down (recovery only)

  using engine::Node::init;
  // Stores the type and seconds and makes the icon; recovery (26) is timeless.
  bool init(int type, int seconds);
  // The icon frame of a status code in "ui/battleObject.plist"; empty for other codes.
  static std::string getBuffFileName(int type);
};
