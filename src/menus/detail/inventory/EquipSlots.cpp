// The detail panel's equipment: the six slot images, what the unit wears in them, the copy that
// follows the finger during a drag and its way back when the drag ends without a drop, the item
// count under the page, best equip and the sort button.
#include <cstdio>

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/items/BestEquip.h"
#include "game/items/Equip.h"
#include "menus/ItemInfoLayer.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "menus/detail/inventory/PageInventory.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {

constexpr const char* kItemSheet = "ui/itemSprite.plist";
constexpr int kGradeBadgeTag = 1;
constexpr int kMovingDepth = 100;
constexpr float kMovingScale = 1.1f;
const engine::Color3B kUnusableTint(255, 0, 0);

bool isSlot(int slot) { return slot >= 0 && slot < UnitDetailLayer::kEquipSlots; }

}  // namespace

// The item list is expected as page 0. The cast gives null when that page is absent or of another
// type, so callers check the result.
ItemListLayer* UnitDetailLayer::itemList() const { return dynamic_cast<ItemListLayer*>(pages[0]); }

// Draws an item into a slot image that already exists. Part 0 counts as no item and leaves the
// slot as it was; clearing it is the job of removeItemImageByIndex.
void UnitDetailLayer::replaceItemImageFromIndex(Item* item, int slot) {
  if (!item || item->part == 0 || !isSlot(slot)) return;
  engine::Sprite* image = equipSlotSprites[static_cast<size_t>(slot)];
  if (!image) return;
  auto* frames = engine::SpriteFrameCache::getInstance();
  // The sheet has to be in the cache before the item's picture is looked up by name.
  frames->addSpriteFramesWithFile(kItemSheet);
  image->stopAllActions();
  if (engine::SpriteFrame* picture = frames->getSpriteFrameByName(item->getImageFileName())) image->setSpriteFrame(picture);
  image->setVisible(true);
  if (engine::Sprite* shadow = equipSlotShadows[static_cast<size_t>(slot)]) shadow->setVisible(true);
  // Done before the grade test, so an item without a badge does not inherit the one of the item it
  // replaces.
  image->removeChildByTag(kGradeBadgeTag);
  // Badges start at grade 2; a grade 3 item gets "grade_3.png".
  if (item->grade <= 1) return;
  if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(formatName("grade_%d.png", item->grade))) {
    badge->setTag(kGradeBadgeTag);
    badge->setAnchorPoint(Vec2(1, 0));
    badge->setPosition(60, 4);
    badge->setScale(0.8f);
    image->addChild(badge, 2);
  }
}

void UnitDetailLayer::removeItemImageByIndex(int slot) {
  if (!isSlot(slot)) return;
  if (engine::Sprite* image = equipSlotSprites[static_cast<size_t>(slot)]) {
    image->removeChildByTag(kGradeBadgeTag);
    image->stopAllActions();
    // The sprite is hidden, not removed, so it can be reused and equipSlotAt can still find the
    // empty slot by its box.
    image->setVisible(false);
  }
  if (engine::Sprite* shadow = equipSlotShadows[static_cast<size_t>(slot)]) shadow->setVisible(false);
}

void UnitDetailLayer::removeAllItemImage() {
  for (int slot = 0; slot < kEquipSlots; ++slot) removeItemImageByIndex(slot);
}

void UnitDetailLayer::registItemImageFromUnit(Unit* unit) {
  if (!unit) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kItemSheet);
  // Goes through every slot, including the empty ones, so nothing worn by the previously shown
  // unit stays on screen.
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    Item* worn = unit->equipment[static_cast<size_t>(slot)].get();
    if (worn && worn->part != 0) {
      replaceItemImageFromIndex(worn, slot);
    } else {
      removeItemImageByIndex(slot);
    }
  }
}

// Returns the lowest slot from first onwards whose box holds the point, or -1. A caller can
// continue after a hit by passing that slot plus one; a negative first starts at 0. The slot boxes
// are relative to the card, so its origin is subtracted from the location.
int UnitDetailLayer::equipSlotAt(Vec2 location, int first) const {
  const Vec2 onCard = location - backgroundOrigin;
  for (int slot = first < 0 ? 0 : first; slot < kEquipSlots; ++slot) {
    const engine::Sprite* image = equipSlotSprites[static_cast<size_t>(slot)];
    if (image && image->getBoundingBox().containsPoint(onCard)) return slot;
  }
  return -1;
}

void UnitDetailLayer::registMovingItem(Item* item, Vec2 location, int source) {
  if (!item) return;
  // There is one movingItem pointer, so a copy still in flight is sent home before a new one takes
  // its place.
  returnMovingItem();
  auto* copy = new Item();
  if (!copy->initWithItemCopy(item, true)) {
    copy->release();
    return;
  }
  // Remembered for returnMovingItem, which tries this slot first when the drag ends without a
  // drop.
  copy->originSlot = source;
  if (copy->shadowSprite) copy->shadowSprite->setVisible(false);
  if (item->isEquipLocked) {
    copy->isEquipLocked = true;
    if (copy->iconSprite) copy->iconSprite->setColor(kUnusableTint);
  }
  if (copy->iconSprite) copy->iconSprite->setScale(kMovingScale);
  const Vec2 panel = getPosition();
  // Turns the location into panel coordinates and shifts the copy 10 left and 10 up. A touch at
  // (300, 400) with the panel at (100, 50) puts it at (190, 360).
  copy->setPosition(location.x - panel.x - 10, location.y - panel.y + 10);
  addChild(copy, kMovingDepth);
  movingItem = copy;  // keeps the reference new gave it
  pageInputBlocked = true;

  if (!hostScene) return;
  const engine::Size design = dataManager->designSize;
  if (hostScene->touchedItemInfo()) hostScene->touchedItemInfo()->updateItemInfo(copy, Vec2(design.width - 150, design.height - 220));
  Unit* unit = detailUnit.get();
  // Only parts 1 to 3 are compared with a worn item, and part p is worn in slot p - 1, so part 2
  // looks at slot 1.
  if (!unit || copy->isEquipLocked || copy->part < 1 || copy->part > 3) return;
  Item* worn = unit->equipment[static_cast<size_t>(copy->part - 1)].get();
  // When the dragged item is itself the worn one, there is nothing to compare it with and the
  // second box is not filled.
  if (worn && worn != item && hostScene->wornItemInfo()) hostScene->wornItemInfo()->updateItemInfo(worn, Vec2(150, design.height - 220));
}

void UnitDetailLayer::returnMovingItem() {
  Item* moving = movingItem;
  if (!moving) return;
  // Cleared before the work below, so a call that comes back here meanwhile finds nothing to
  // return.
  movingItem = nullptr;
  Unit* unit = detailUnit.get();
  const int source = moving->originSlot;
  ItemListLayer* inventory = itemList();
  // The slot number is used as an index only once putBackItem has accepted it; the image is then
  // drawn from what the unit really wears.
  if (unit && game::putBackItem(*userData, *unit, *moving, source)) {
    replaceItemImageFromIndex(unit->equipment[static_cast<size_t>(source)].get(), source);
    updateUnitStat();
  } else if (inventory) {
    // Back to the cell it was picked from; a slot taken meanwhile sends it to the page too. The
    // layout makes the stored inventory hold it again, whatever happened during the drag.
    inventory->returnItemToInven(moving, Vec2(), true, true);
  }
  moving->removeFromParent();
  // Gives back the reference held through movingItem since registMovingItem. It comes last because
  // moving is still needed for the return and the removal above.
  moving->release();
  if (hostScene) hostScene->markItemTabDirty();
  updateInvenCount();
}

void UnitDetailLayer::touchCancelCheck() {
  returnMovingItem();
  if (hostScene) hostScene->hideItemInfoBoxes();
}

void UnitDetailLayer::updateInvenCount() {
  if (!inventoryCountLabel) return;
  const ItemListLayer* inventory = itemList();
  // The count is taken from the icons on the page, not from the stored inventory, and is 0 without
  // an item list. snprintf gets the buffer size, so the text cannot run past it.
  char count[32];
  std::snprintf(count, sizeof count, "%d/%d", inventory ? static_cast<int>(inventory->itemIcons.size()) : 0,
                ItemListLayer::kSlots);
  inventoryCountLabel->setString(count);
}

void UnitDetailLayer::bestEquipCallback(engine::Ref*) {
  Unit* unit = detailUnit.get();
  ItemListLayer* inventory = itemList();
  if (!unit || !inventory) return;
  PageInventory page(*inventory);
  // Only the slots reported as changed are redrawn, each from the equipment as it stands after the
  // call; the stats are refreshed once at the end.
  for (int slot : game::bestEquip(*userData, *unit, page).slotsChanged) {
    replaceItemImageFromIndex(unit->equipment[static_cast<size_t>(slot)].get(), slot);
  }
  updateUnitStat();
}

void UnitDetailLayer::invenSortCallback(engine::Ref*) {
  if (ItemListLayer* inventory = itemList()) inventory->sortInvenItemGrade();
}
