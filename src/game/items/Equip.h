#pragma once
// Putting items on and taking them off a unit's six slots (head, body, weapon, three accessories).
// Every change recomputes the unit's stats keeping its hit points; the unit is stored when an item
// lands (on the unit or in the inventory), not while it is in the player's hand between the two.
#include "engine/base/RefPtr.h"
#include "game/items/Inventory.h"
#include "game/units/UnitOutcome.h"

class Item;
class Unit;
class UserData;

namespace game {

inline constexpr int kEquipSlots = 6;
inline constexpr int kFirstAccessorySlot = 3;
// The `fromSlot` of an item that is still in the inventory.
inline constexpr int kFromInventory = -1;

// Weapons (families 1 to 29) only of the unit's own family; heads, bodies and accessories fit all.
bool canWear(const Unit& unit, const Item& item);

// The slot an item dropped on the unit goes into: a head, body or weapon its own; an accessory of a
// kind (31 and up) the slot that holds one of the same kind, else the accessory slot it was dropped
// on (aimedSlot, -1 for none). -1 when none of these.
int equipTarget(const Unit& unit, const Item& item, int aimedSlot);

// Refused for an empty item and a weapon the unit cannot wield.
Refusal equipRefusal(const Unit& unit, const Item& item);

struct EquipResult : Outcome {
  int slot = -1;       // where the item went; -1: back to the inventory (every accessory slot taken)
  int displaced = -1;  // the slot whose worn item gave way, -1 for none
  int swappedTo = -1;  // the slot that worn item moved into (two accessories swap), -1: the inventory
};

// Puts the item on: into equipTarget, else into the first free accessory slot, else back into the
// inventory. What was worn in the target slot gives way to the item's own former slot when both are
// accessory slots, else to the inventory. fromSlot is the slot takeOffItem emptied for it or
// kFromInventory, in which case the inventory gives the item up once it is worn. Stores the unit.
EquipResult equipItem(UserData& user, Unit& unit, Item& item, int fromSlot, int aimedSlot, Inventory& inventory);

// Taking an item off needs room for one more record in the inventory.
Refusal takeOffRefusal(const UserData& user, const Unit& unit, int slot);

struct TakeOff : Outcome {
  engine::RefPtr<Item> item;
};

// Empties the slot and recomputes the stats; the unit is stored when the item lands.
TakeOff takeOffItem(UserData& user, Unit& unit, int slot);

// An item in the player's hand put into the inventory (where the inventory puts it); the unit as
// it now stands is stored.
void unequipItem(UserData& user, Unit& unit, const Item& item, Inventory& inventory);

// An item taken off goes back into its slot while the slot is still empty: stats and store as
// after equipping. False (nothing changed) otherwise.
bool putBackItem(UserData& user, Unit& unit, const Item& item, int slot);

// A copy of the item into the slot, replacing what was there; false when the copy fails.
bool wearCopy(Unit& unit, const Item& item, int slot);

}  // namespace game
