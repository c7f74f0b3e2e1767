/*
 * Dismisses a unit: its items go back, its record leaves the roster, its orbs are credited and the
 * board drops it. Room for the items is checked before the first change, as the steps after it
 * have no way back.
 */
#include "game/units/Release.h"

#include "battle/BattleBoard.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

Refusal releaseRefusal(const UserData& user, const Unit& unit) {
  // Filling the inventory exactly is allowed: 447 stored and 3 worn make 450 and pass, a fourth
  // worn item is refused.
  const size_t needed = user.itemList.size() + static_cast<size_t>(unit.getEquipItemCount());
  return needed > kInventoryCapacity ? Refusal::kInventoryFull : Refusal::kNone;
}

int takeOffAllItems(UserData& user, Unit& unit, ItemReturn& items) {
  int count = 0;
  for (auto& worn : unit.equipment) {
    if (!worn) continue;
    items.returnItem(*worn);
    worn = nullptr;
    ++count;
  }
  // A unit that wore nothing has not changed, so it is not stored.
  if (count > 0) user.saveCurrentUnit(&unit);
  return count;
}

ReleaseResult releaseUnit(UserData& user, Unit& unit, BattleBoard* board, ItemReturn& items) {
  ReleaseResult result;
  result.refusal = releaseRefusal(user, unit);
  if (!result.done()) return result;
  // Runs while the unit is still in the roster, because it stores the unit's record.
  result.itemsReturned = takeOffAllItems(user, unit, items);
  user.removeUnitDataInfoAtUnitList(&unit);
  user.addOrbs(unit.orbValue);
  result.orbsPaid = unit.orbValue;
  // Left until the orb value has been read; the unit is not used after this.
  if (board) board->dischargeUnit(&unit);
  user.rosterCount = static_cast<int32_t>(user.unitList.size());
  user.saveGame(1);
  return result;
}

}  // namespace game
