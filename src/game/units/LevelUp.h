#pragma once
// The units tab's level-up purchase: the step the player chose (x1, x10 or x100 levels) bought with
// gold at the price of the unit's level and class rank, stored in the roster at once.
#include "game/units/UnitOutcome.h"

class Unit;
class UserData;

namespace game {

struct LevelUpResult : Outcome {
  int levels = 0;
  double paid = 0;
};

// What the step costs the unit now.
double levelUpPrice(const Unit& unit, int step);

// Refused without the gold for the whole step; otherwise paid, levelled (the levels gained wait in
// the unit's pendingLevelUps for the screens' effect) and stored in the roster.
LevelUpResult buyLevelUps(UserData& user, Unit& unit, int step);

}  // namespace game
