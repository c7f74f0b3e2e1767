/*
 * Keeps a list of Item objects in step with the player's stored records. Index n of made_ stands
 * for index n of itemList, so both are changed together.
 */
#include "game/items/Inventory.h"

#include <algorithm>

#include "model/items/Item.h"
#include "model/player/UserData.h"

namespace game {

namespace {

engine::RefPtr<Item> madeFrom(const ItemDataInfo& record) {
  auto* item = new Item();
  item->initWithItemDataInfo(record, false);
  engine::RefPtr<Item> held(item);
  item->release();
  return held;
}

}  // namespace

void StoreInventory::makeItems() {
  // A flag, since an empty list could also mean an inventory without records.
  if (madeAll_) return;
  for (const ItemDataInfo& record : user_.itemList) made_.push_back(madeFrom(record));
  madeAll_ = true;
}

std::vector<Item*> StoreInventory::items() {
  makeItems();
  std::vector<Item*> shown;
  for (const auto& item : made_) shown.push_back(item.get());
  return shown;
}

void StoreInventory::takeItem(Item& item) {
  makeItems();
  // Matched by address, so of two equal items the very one passed goes; an item not from items()
  // changes nothing.
  const auto at = std::find_if(made_.begin(), made_.end(), [&item](const auto& made) { return made.get() == &item; });
  if (at == made_.end()) return;
  user_.itemList.erase(user_.itemList.begin() + (at - made_.begin()));
  made_.erase(at);
}

void StoreInventory::returnItem(const Item& item) {
  // Before the first use the record alone is enough, as makeItems will pick it up later.
  user_.itemList.push_back(UserData::getItemDataInfo(&item));
  // A copy made from the record, as the page makes one for an item put back.
  if (madeAll_) made_.push_back(madeFrom(user_.itemList.back()));
}

}  // namespace game
