// The detail panel's touches: the page band that decides whether a touch belongs to the page on
// show, taking an item off a slot, the dragged item following the finger, and the drop that equips
// it, swaps it or puts it back on the inventory page.
#include "engine/sheets/Sprite.h"
#include "menus/ItemInfoLayer.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {

// Taking an item off needs room for one more record.
constexpr size_t kMostRecordsForTakeOff = ItemListLayer::kSlots - 1;
// A drop at or below this distance under the top of the screen lands on the grid.
constexpr float kGridLine = 470.f;
constexpr int kFirstAccessorySlot = 3;
constexpr int kAccessoryPart = 4;
constexpr int kFirstAccessoryKind = 31;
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
    const bool canTakeOff = currentPage == kInventoryTab && userData->itemList.size() <= kMostRecordsForTakeOff;
    const Vec2 onCard = location - backgroundOrigin;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
      engine::Sprite* image = equipSlotSprites[static_cast<size_t>(slot)];
      Item* worn = unit->equipment[static_cast<size_t>(slot)].get();
      if (!image || !image->isVisible() || !image->getBoundingBox().containsPoint(onCard) || !worn) continue;
      if (canTakeOff) {
        if (worn->part == 0) continue;
        registMovingItem(worn, location, slot);
        unit->equipment[static_cast<size_t>(slot)] = nullptr;
        removeItemImageByIndex(slot);
        unit->setUnitBattleStat(true);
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
    if (location.y <= h - kGridLine || moving->isEquipLocked) {
      inventory->returnItemToInven(moving, location, true, false);
    } else {
      int target = -1;
      if (moving->part >= 1 && moving->part <= 3) {
        target = moving->part - 1;
      } else if (moving->part == kAccessoryPart) {
        if (moving->equipKind >= kFirstAccessoryKind) {
          for (int slot = kFirstAccessorySlot; slot < kEquipSlots && target < 0; ++slot) {
            const Item* worn = unit->equipment[static_cast<size_t>(slot)].get();
            if (worn && worn->equipKind == moving->equipKind) target = slot;
          }
        }
        if (target < 0) target = equipSlotAt(location, kFirstAccessorySlot);
      }
      if (target < 0) {
        int freeSlot = -1;
        for (int slot = kFirstAccessorySlot; slot < kEquipSlots && freeSlot < 0; ++slot) {
          if (!unit->equipment[static_cast<size_t>(slot)]) freeSlot = slot;
        }
        if (freeSlot >= 0) {
          newEquipItem(moving, freeSlot);
        } else {
          inventory->returnItemToInven(moving, Vec2(), false, true);
        }
        inventory->sortInvenItemList();
      } else {
        if (Item* worn = unit->equipment[static_cast<size_t>(target)].get()) {
          const int source = moving->originSlot;
          if (source >= kFirstAccessorySlot && source < kEquipSlots) {
            newEquipItem(worn, source);
          } else {
            inventory->returnItemToInven(worn, Vec2(), false, true);
          }
        }
        newEquipItem(moving, target);
        inventory->sortInvenItemList();
      }
      // The tutorial's equipping dialog (step 7) waits for a drop onto the slots.
      if (hostScene && userData->tutorialStep == 7) hostScene->reportTutorialEvent(2);
    }
    unit->setUnitBattleStat(true);
    userData->saveCurrentUnit(unit);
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
