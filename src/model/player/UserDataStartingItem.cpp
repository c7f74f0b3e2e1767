// The starting items of a new game, built by item generation.
#include "model/items/Item.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

// Building the item draws its stats from the shared random engine; only its stored form is kept.
std::optional<ItemDataInfo> UserData::makeStartingItem(int genIndex, int grade) {
  engine::RefPtr<Item> item = createWith<Item>(&Item::initWithGenIndex, genIndex, grade);
  if (!item || item->part == 0) return std::nullopt;
  return getItemDataInfo(item.get());
}
