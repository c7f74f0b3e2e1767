// The item node and the three ways one is made: generated, copied and loaded.
#include "model/items/Item.h"

namespace {

constexpr int kAccessoryPart = 4;
constexpr int kAccessoryCodeBase = 41000;

}  // namespace

Item::~Item() { removeAllChildren(); }

bool Item::init() {
  if (!Node::init()) return false;
  passiveId = attack = hp = critical = speed = 0;
  defence = {};
  iconSprite = shadowSprite = lockSprite = partIconSprite = newBadgeSprite = selectBoxSprite = gradeBadgeSprite =
      nullptr;
  isEquipLocked = isSelected = isNew = false;
  originSlot = kOriginNone;
  itemName.clear();
  spriteName.clear();
  return true;
}

bool Item::initWithGenIndex(int genIndex, int grade_) {
  if (!init()) return false;
  grade = grade_;
  part = genIndex / 10000;
  isEquipLocked = false;
  // The last three digits stay the item number and the thousands carry the grade: index 30032 at
  // grade 3 gives 33032. Accessories take one fixed base instead, so 40012 gives 41012 at any
  // grade.
  itemCode = part == kAccessoryPart ? kAccessoryCodeBase + genIndex % 1000 : genIndex + grade * 1000;
  // Reads part, itemCode and grade, so those are set first. It also has to run before
  // setItemSprite: it puts an accessory found in the item table back to grade 1, and the grade
  // badge follows the final grade.
  genItemParameter();
  if (spriteName.empty()) setItemSprNameDefault();
  setItemSprite();
  genItemNameProcess();
  return true;
}

bool Item::initWithItemCopy(const Item* source, bool withSprites) {
  if (!init()) return false;
  // A null or empty source is not a failure: the result is an empty item with zero stats, and true
  // is returned.
  if (!source || source->part == 0) {
    part = 0;
    return true;
  }
  part = source->part;
  isNew = source->isNew;
  itemCode = source->itemCode;
  reqLevel = source->reqLevel;
  equipKind = source->equipKind;
  grade = source->grade;
  attack = source->attack;
  defence = source->defence;
  hp = source->hp;
  critical = source->critical;
  speed = source->speed;
  passiveId = source->passiveId;
  isEquipLocked = false;
  // Sets part to 0 when the item number has no picture, so it comes before the name look-up, which
  // reads part.
  setItemSprNameDefault();
  if (withSprites) setItemSprite();
  genItemNameProcess();
  return true;
}

bool Item::initWithItemDataInfo(const ItemDataInfo& record, bool withSprites) {
  if (!init()) return false;
  if (record.part == 0) {
    part = 0;
    return true;
  }
  isNew = record.isNew;
  itemCode = record.itemCode;
  part = record.part;
  equipKind = record.equipKind;
  grade = record.grade;
  reqLevel = record.reqLevel;
  hp = record.hp;
  attack = record.attack;
  defence = record.defence;
  critical = record.critical;
  speed = record.speed;
  passiveId = record.passiveId;
  isEquipLocked = false;
  // A record that fails the check still loads, but as an empty item: with part 0 it gets the
  // default picture and setItemSprite adds no sprites.
  if (!isCheckVerify()) {
    part = attack = hp = critical = speed = 0;
    defence = {};
  }
  setItemSprNameDefault();
  if (withSprites) setItemSprite();
  genItemNameProcess();
  return true;
}

bool Item::isCheckVerify() const { return itemCode >= 0 && part >= 0 && grade >= 0 && reqLevel >= 0; }
