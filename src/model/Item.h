#pragma once
// One piece of equipment as a live node: its values and the marks the menus set on it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

class Item : public engine::Node {
 public:
  // Where a dragged copy came from when it is not an equipment slot (0 to 5).
  static constexpr int32_t kOriginInventory = 10;
  static constexpr int32_t kOriginNone = -99;

  int32_t part = 0;      // 1 head, 2 body, 3 weapon, 4 accessory; 0 the empty item
  int32_t itemCode = 0;  // the item number is itemCode mod 1000
  int32_t reqLevel = 0;
  int32_t originSlot = kOriginNone;
  int32_t equipKind = 0;  // weapon family 1 to 10, accessory kind 31 to 33, else 0
  int32_t grade = 0;      // 1 to 10
  int32_t attack = 0;
  std::array<int32_t, 4> defence{};  // sword, staff, bow, bomb
  int32_t hp = 0;
  int32_t critical = 0;
  int32_t speed = 0;
  int32_t passiveId = 0;  // 73001 to 73045, or 0
  bool isEquipLocked = false;
  bool isSelected = false;
  bool isNew = false;
  std::string itemName;
  std::string spriteName;
};
