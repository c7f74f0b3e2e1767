#pragma once
// A new unit from a class card: the card (none for the free starting cards) and the class's orbs
// paid, the unit made level 1 with the basic attack, put on the board (benched when eight are
// joined already) and into the roster, and the game saved at once.
#include <string>

#include "game/units/UnitOutcome.h"

class BattleBoard;
class Unit;
class UserData;

namespace game {

inline constexpr int kRosterLimit = 32;
inline constexpr int kJoinLimit = 8;

struct NewUnitResult : Outcome {
  Unit* unit = nullptr;  // the board's fighter
  bool benched = false;  // eight were joined already
};

// Refused for a class or grade outside the tables or a card not held (kNoCard), orbs below the
// price, a full roster, or a fighter the board could not build (kNoUnit); nothing is paid then.
NewUnitResult addNewUnit(UserData& user, BattleBoard& board, int classId, int grade, const std::string& name,
                         double price, bool placeOnBoard);

}  // namespace game
