// The detail panel's touches: the page band that decides whether a touch belongs to the page on
// show, taking an item off a slot, the dragged item following the finger, and the drop that equips
// it, swaps it or puts it back on the inventory page.
#include "engine/sheets/Sprite.h"
#include "game/items/Equip.h"
#include "menus/ItemInfoLayer.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "menus/detail/inventory/PageInventory.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {

// A drop at or below this distance under the top of the screen lands on the grid.
constexpr float kGridLine = 470.f;
const Vec2 kParked(-2000, 0);

}  // namespace

bool UnitDetailLayer::touchBeganCheck(Vec2 location) {
  if (dataManager->gamePaused) return false;
  const float h = dataManager->designSize.height;
  pageInputBlocked = false;
  if (currentPage == kInventoryTab || currentPage == kSkillTab) {
    pageInputBlocked = location.y > h - 536.f || location.y < h - 824.f;
  } else {
    pageInputBlocked = location.y < h - 860.f;
  }
  if (skillInfoBox) skillInfoBox->setPositionY(-2000);

  if (Unit* unit = detailUnit.get()) {
    const Vec2 onCard = location - backgroundOrigin;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
      engine::Sprite* image = equipSlotSprites[static_cast<size_t>(slot)];
      Item* worn = unit->equipment[static_cast<size_t>(slot)].get();
      if (!image || !image->isVisible() || !image->getBoundingBox().containsPoint(onCard) || !worn) continue;
      const game::Refusal off = game::takeOffRefusal(*userData, *unit, slot);
      if (currentPage == kInventoryTab && off != game::Refusal::kInventoryFull) {
        if (off != game::Refusal::kNone) continue;  // an empty item never comes off
        // An earlier drag's item lands first, while this slot still holds its own.
        returnMovingItem();
        const game::TakeOff taken = game::takeOffItem(*userData, *unit, slot);
        registMovingItem(taken.item, location, slot);
        removeItemImageByIndex(slot);
        updateUnitStat();
      } else if (hostScene && hostScene->wornItemInfo()) {
        hostScene->wornItemInfo()->updateItemInfo(worn, Vec2(150, h - 220));
      }
      break;
    }
  }

  if (!pageInputBlocked && currentPage != kClassTab) {
    if (DetailPage* shown = page(currentPage)) shown->pageTouchBegan(location);
  }
  return true;
}

bool UnitDetailLayer::touchMoveCheck(Vec2 delta, Vec2 location) {
  if (dataManager->gamePaused) return false;
  if (currentPage == kInventoryTab && movingItem) {
    const Vec2 panel = getPosition();
    movingItem->setPosition(location.x - panel.x - 10, location.y - panel.y + 10);
    return true;
  }
  if (!pageInputBlocked && currentPage != kClassTab) {
    if (DetailPage* shown = page(currentPage)) shown->pageTouchMoved(delta, location);
  }
  return true;
}

bool UnitDetailLayer::touchEndCheck(Vec2 location) {
  if (dataManager->gamePaused) return false;
  if (hostScene) {
    if (hostScene->touchedItemInfo()) hostScene->touchedItemInfo()->updateItemInfo(nullptr, kParked);
    if (hostScene->wornItemInfo()) hostScene->wornItemInfo()->updateItemInfo(nullptr, kParked);
  }
  Unit* unit = detailUnit.get();
  ItemListLayer* inventory = itemList();
  if (currentPage == kInventoryTab && movingItem && unit && inventory) {
    // The copy leaves the finger now; whatever happens below places a copy of it somewhere.
    Item* moving = movingItem;
    movingItem = nullptr;
    const float h = dataManager->designSize.height;
    const int source = moving->originSlot;
    const int fromSlot = source == Item::kOriginInventory ? game::kFromInventory : source;
    if (location.y <= h - kGridLine || game::equipRefusal(*unit, *moving) != game::Refusal::kNone) {
      PageInventory droppedThere(*inventory, location);
      game::unequipItem(*userData, *unit, *moving, droppedThere);
    } else {
      // An item from the page is back in its cell while it is put on: the store still holds it.
      Item* item = fromSlot == game::kFromInventory ? inventory->returnItemToInven(moving, Vec2(), false, true) : moving;
      PageInventory page(*inventory);
      const game::EquipResult equipped =
          item ? game::equipItem(*userData, *unit, *item, fromSlot, equipSlotAt(location, game::kFirstAccessorySlot), page)
               : game::EquipResult{};
      for (int slot : {equipped.slot, equipped.swappedTo}) {
        if (slot >= 0) replaceItemImageFromIndex(unit->equipment[static_cast<size_t>(slot)].get(), slot);
      }
      inventory->sortInvenItemList();
      // The tutorial's equipping dialog (step 7) waits for a drop onto the slots.
      if (hostScene && userData->tutorialStep == 7) hostScene->reportTutorialEvent(2);
    }
    updateUnitStat();
    moving->removeFromParent();
    moving->release();
    if (hostScene) hostScene->markItemTabDirty();
    updateInvenCount();
    return true;
  }
  if (!pageInputBlocked && currentPage != kClassTab) {
    if (DetailPage* shown = page(currentPage)) shown->pageTouchEnded(location);
  }
  return true;
}
