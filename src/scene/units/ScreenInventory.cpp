/*
 * Gives equipping code one inventory, chosen once in the constructor: the detail panel's page if
 * there is one, otherwise the player's store. Exactly one of page_ and store_ is filled, so each
 * call tests page_ and falls back to store_.
 */
#include "scene/units/ScreenInventory.h"

#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "scene/BattleScene.h"

ScreenInventory::ScreenInventory(BattleScene& screen) : screen_(screen) {
  if (ItemListLayer* page = screen.detailPanel ? screen.detailPanel->itemList() : nullptr) {
    if (screen.inventoryNeedsReload()) screen.reloadShownInventoryPage();
    page_.emplace(*page);
  } else {
    store_.emplace(*screen.userData);
  }
}

std::vector<Item*> ScreenInventory::items() { return page_ ? page_->items() : store_->items(); }

void ScreenInventory::takeItem(Item& item) {
  if (page_) return page_->takeItem(item);
  store_->takeItem(item);
  // Reached only on the store route.
  screen_.setInventoryChanged();
}

void ScreenInventory::returnItem(const Item& item) {
  if (page_) return page_->returnItem(item);
  store_->returnItem(item);
  screen_.setInventoryChanged();
}
