#pragma once
// Releasing a unit: the items it wears go back to the inventory, it leaves the roster and the board
// (in every mode, so that it never counts again for the join limit or the roster), the player gets
// its orb value, and the game is saved at once.
#include "game/units/ItemReturn.h"
#include "game/units/UnitOutcome.h"

class BattleBoard;
class Unit;
class UserData;

namespace game {

struct ReleaseResult : Outcome {
  double orbsPaid = 0;
  int itemsReturned = 0;
};

// Refused when the worn items would take the inventory past its capacity.
Refusal releaseRefusal(const UserData& user, const Unit& unit);

ReleaseResult releaseUnit(UserData& user, Unit& unit, BattleBoard* board, ItemReturn& items);

// Takes off every item the unit wears, into the inventory, and stores the unit; how many came off.
int takeOffAllItems(UserData& user, Unit& unit, ItemReturn& items);

}  // namespace game
