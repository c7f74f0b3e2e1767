#pragma once
// Best equip: for the head, the body and the weapon in turn, the dearest item of the inventory the
// unit can wear replaces what it wears there when strictly dearer (accessories are left as they are).
#include <vector>

#include "game/items/Inventory.h"
#include "game/units/UnitOutcome.h"

class Unit;
class UserData;

namespace game {

struct BestEquipResult : Outcome {
  std::vector<int> slotsChanged;  // in the order they changed
  int itemsReturned = 0;          // worn items that gave way, back in the inventory
};

// Never refused: with nothing better the unit keeps what it wears. Among items of one price the
// first in the inventory's order wins. The unit's stats are recomputed and it is stored.
BestEquipResult bestEquip(UserData& user, Unit& unit, Inventory& inventory);

}  // namespace game
