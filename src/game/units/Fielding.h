#pragma once
// Fielding a unit on the board and taking it off: at most kJoinLimit fight at once; a unit taken
// off parks out of sight and comes back to where it stood.
#include "game/units/UnitOutcome.h"

class BattleBoard;
class Unit;

namespace game {

// Refused (kFieldFull) when fielding a unit while the board's fielded units reach the limit; a
// unit taken off is never refused. Without a board only the limit is not checked. The record
// follows with the next store of the units.
Outcome fieldUnit(BattleBoard* board, Unit& unit, bool fielded);

}  // namespace game
