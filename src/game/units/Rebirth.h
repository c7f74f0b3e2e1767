#pragma once
// Rebirth: a unit of level 100 or more starts again at level 1 with only the skills it inherited,
// and the player gets its crystal value; the rebirth counts for the quests and the achievements,
// and the game is saved at once.
#include "game/units/UnitOutcome.h"

class Unit;
class UserData;

namespace game {

inline constexpr int kRebirthLevel = 100;

struct RebirthResult : Outcome {
  double crystalsPaid = 0;
};

Refusal rebirthRefusal(const Unit& unit);

RebirthResult rebirthUnit(UserData& user, Unit& unit);

}  // namespace game
