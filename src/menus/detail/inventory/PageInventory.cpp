/*
 * Carries out the equipping operations on the inventory page, whose position sort writes the
 * stored inventory back after an icon is taken off or a copy put on.
 */
#include "menus/detail/inventory/PageInventory.h"

#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"

std::vector<Item*> PageInventory::items() { return page_.itemIcons.raw(); }

void PageInventory::takeItem(Item& item) {
  page_.removeItem(&item);
  page_.sortInvenItemList();
  if (page_.owner) page_.owner->updateInvenCount();
}

void PageInventory::returnItem(const Item& item) {
  if (dropPoint_) {
    page_.returnItemToInven(&item, *dropPoint_, true, false);
  } else {
    page_.returnItemToInven(&item, engine::Vec2(), true, true);
  }
}
