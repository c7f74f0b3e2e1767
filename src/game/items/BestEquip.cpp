#include "game/items/BestEquip.h"

#include "game/items/Equip.h"
#include "model/items/Item.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr int kHeadPart = 1;
constexpr int kWeaponPart = 3;

Item* dearestFor(const Unit& unit, int part, Inventory& inventory) {
  Item* best = nullptr;
  for (Item* item : inventory.items()) {
    if (item->part != part || !canWear(unit, *item)) continue;
    if (!best || item->itemPrice() > best->itemPrice()) best = item;
  }
  return best;
}

}  // namespace

BestEquipResult bestEquip(UserData& user, Unit& unit, Inventory& inventory) {
  BestEquipResult result;
  for (int part = kHeadPart; part <= kWeaponPart; ++part) {
    Item* best = dearestFor(unit, part, inventory);
    if (!best) continue;
    const int slot = part - 1;
    // Held past the swap, which drops the slot's hold on it.
    const engine::RefPtr<Item> worn = unit.equipment[static_cast<size_t>(slot)];
    if (worn && !(best->itemPrice() > worn->itemPrice())) continue;
    // The inventory's own item may be a copy of what it shows: it is worn before it is given up,
    // and nothing moves when no copy could be made.
    if (!wearCopy(unit, *best, slot)) continue;
    if (worn) {
      inventory.returnItem(*worn);
      ++result.itemsReturned;
    }
    result.slotsChanged.push_back(slot);
    inventory.takeItem(*best);
  }
  unit.setUnitBattleStat(true);
  user.saveCurrentUnit(&unit);
  return result;
}

}  // namespace game
