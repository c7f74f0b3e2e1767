#pragma once
// One piece of equipment as a live node: its values, its icon with the marks the menus switch on
// and off, its price and name, and the rolls that make a new one.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Sprite.h"
#include "model/player/Records.h"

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
  // The icon and its marks, children of the item or of its icon; none until setItemSprite.
  engine::Sprite* iconSprite = nullptr;
  engine::Sprite* shadowSprite = nullptr;
  engine::Sprite* lockSprite = nullptr;
  engine::Sprite* partIconSprite = nullptr;
  engine::Sprite* newBadgeSprite = nullptr;
  engine::Sprite* selectBoxSprite = nullptr;
  engine::Sprite* gradeBadgeSprite = nullptr;
  std::string itemName;
  std::string spriteName;

  ~Item() override;

  // Node set-up and the zero values; part, code, level, kind and grade are the caller's.
  bool init() override;
  // A new item of a generation index (part x 10000 + number) and grade, its stats rolled; with icon.
  bool initWithGenIndex(int genIndex, int grade);
  bool initWithItemCopy(const Item* source, bool withSprites);
  // The live form of a stored item; a record with a negative code, part, grade or level is empty.
  bool initWithItemDataInfo(const ItemDataInfo& record, bool withSprites);

  // Sale price, also the rank of the best-equipment choice; never below 4.
  double itemPrice() const;
  // The picture from part and item number; "item_pack.png", and the empty item, when there is none.
  void setItemSprNameDefault();
  std::string getImageFileName();
  void setItemSprite();
  void genItemNameProcess();
  // Pulses the new badge once for a new item and clears the mark; hides it otherwise.
  void showNewItemSpr();
  bool isCheckVerify() const;
  static engine::Color3B getColorByItemGrade(int grade);
  // Text 23000 + grade for grades 1 to 10; empty otherwise.
  static std::string getGradeNameByItemGrade(int grade);

  // --- generation, drawn from the shared random engine ---
  // The generation index of a dropped item at the player's current stage, of one of the stage's
  // item kinds (heads, bodies and accessories when the stage has none listed).
  static int genItemIndex(bool boss);
  // The generation index of an item of a type, its number at most cap.
  static int genItemIndexByOverValue(int itemType, int cap);
  // The grade of a dropped item by the waves up to the player's current stage.
  static int genItemGrade(bool boss);
  // A grade from a progress value: the higher the value, the higher the cascade starts.
  static int genItemGradeByOverValue(int progress);
  static int itemTypeMaxCount(int itemType);
  // Rolls reqLevel, equipKind and the stats from part, itemCode and grade.
  void genItemParameter();
  // One random defence of the four set to a draw from low to high.
  void genItemRandomDefValue(int low, int high);
  // reqLevel plus 90 g (g - 1) for the grade g.
  int getItemReqLevel() const;
};
