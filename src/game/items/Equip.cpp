/*
 * Moves items between a unit's equipment slots and an Inventory. Slots hold copies: wearCopy
 * clones the item it is given, so the source can be dropped afterwards. A drag runs in two halves:
 * takeOffItem empties the slot and hands the item out, then equipItem, unequipItem or putBackItem
 * lands it, and only that second half stores the unit. The refusal checks run before anything
 * changes.
 */
#include "game/items/Equip.h"

#include "model/items/Item.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr int kAccessoryPart = 4;
constexpr int kFirstAccessoryKind = 31;
constexpr int kLastWeaponKind = 29;

bool isSlot(int slot) { return slot >= 0 && slot < kEquipSlots; }
bool isAccessorySlot(int slot) { return slot >= kFirstAccessorySlot && slot < kEquipSlots; }

// The slot is not range-checked here, so callers test it first or loop over valid slots.
Item* worn(const Unit& unit, int slot) { return unit.equipment[static_cast<size_t>(slot)].get(); }

void storeUnit(UserData& user, Unit& unit) {
  unit.setUnitBattleStat(true);
  user.saveCurrentUnit(&unit);
}

}  // namespace

// Only kinds 1 to 29 are compared with the unit's: kind 12 needs a unit of kind 12, while kind 0
// or 31 passes for every unit.
bool canWear(const Unit& unit, const Item& item) {
  const int kind = item.equipKind;
  return kind <= 0 || kind > kLastWeaponKind || kind == unit.equipKind;
}

// A worn accessory of the same kind outranks the aim: with kind 31 in slot 4, another of kind 31
// dropped on slot 5 still gets 4.
int equipTarget(const Unit& unit, const Item& item, int aimedSlot) {
  if (item.part >= 1 && item.part <= 3) return item.part - 1;
  if (item.part != kAccessoryPart) return -1;
  if (item.equipKind >= kFirstAccessoryKind) {
    for (int slot = kFirstAccessorySlot; slot < kEquipSlots; ++slot) {
      const Item* same = worn(unit, slot);
      if (same && same->equipKind == item.equipKind) return slot;
    }
  }
  return isAccessorySlot(aimedSlot) ? aimedSlot : -1;
}

Refusal equipRefusal(const Unit& unit, const Item& item) {
  return item.part == 0 || !canWear(unit, item) ? Refusal::kCannotWear : Refusal::kNone;
}

bool wearCopy(Unit& unit, const Item& item, int slot) {
  if (!isSlot(slot)) return false;
  auto* copy = new Item();
  const bool made = copy->initWithItemCopy(&item, true);
  if (made) unit.equipment[static_cast<size_t>(slot)] = copy;
  // Drops the creation reference. The slot holds its own by now; after a failed init this frees
  // the copy and the slot keeps its old item.
  copy->release();
  return made;
}

EquipResult equipItem(UserData& user, Unit& unit, Item& item, int fromSlot, int aimedSlot, Inventory& inventory) {
  EquipResult result;
  result.refusal = equipRefusal(unit, item);
  if (!result.done()) return result;
  int target = equipTarget(unit, item, aimedSlot);
  if (target < 0) {
    for (int slot = kFirstAccessorySlot; slot < kEquipSlots && target < 0; ++slot) {
      if (!worn(unit, slot)) target = slot;
    }
  } else if (Item* old = worn(unit, target)) {
    result.displaced = target;
    // The old item is copied or returned while its slot still holds it, because wearCopy below
    // overwrites that slot.
    if (isAccessorySlot(fromSlot)) {
      wearCopy(unit, *old, fromSlot);
      result.swappedTo = fromSlot;
    } else {
      inventory.returnItem(*old);
    }
  }
  if (target >= 0 && wearCopy(unit, item, target)) {
    result.slot = target;
    if (fromSlot == kFromInventory) inventory.takeItem(item);
  } else if (fromSlot != kFromInventory) {
    // An item from the inventory was never removed from it, so only one taken off a slot has to be
    // returned.
    inventory.returnItem(item);
  }
  storeUnit(user, unit);
  return result;
}

Refusal takeOffRefusal(const UserData& user, const Unit& unit, int slot) {
  // Checked first, so a full inventory is reported even when the slot is empty.
  if (user.itemList.size() >= kInventoryCapacity) return Refusal::kInventoryFull;
  const Item* item = isSlot(slot) ? worn(unit, slot) : nullptr;
  return !item || item->part == 0 ? Refusal::kNothingWorn : Refusal::kNone;
}

TakeOff takeOffItem(UserData& user, Unit& unit, int slot) {
  TakeOff off;
  off.refusal = takeOffRefusal(user, unit, slot);
  if (!off.done()) return off;
  // Takes a reference before the slot lets go, which keeps the item alive in the caller's hand.
  off.item = worn(unit, slot);
  unit.equipment[static_cast<size_t>(slot)] = nullptr;
  unit.setUnitBattleStat(true);
  return off;
}

void unequipItem(UserData& user, Unit& unit, const Item& item, Inventory& inventory) {
  inventory.returnItem(item);
  storeUnit(user, unit);
}

bool putBackItem(UserData& user, Unit& unit, const Item& item, int slot) {
  if (!isSlot(slot) || worn(unit, slot) || !wearCopy(unit, item, slot)) return false;
  storeUnit(user, unit);
  return true;
}

}  // namespace game
