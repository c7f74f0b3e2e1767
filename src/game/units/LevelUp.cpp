/*
 * Prices a level step, takes the gold and applies the levels to the unit, then stores it and
 * reports the goal. A step is bought whole or not at all.
 */
#include "game/units/LevelUp.h"

#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

double levelUpPrice(const Unit& unit, int step) { return Unit::getLevelUpgadeCost(unit.level, unit.classRank, step); }

LevelUpResult buyLevelUps(UserData& user, Unit& unit, int step) {
  LevelUpResult result;
  // Taken before setLevelUp, because the price depends on the unit's current level.
  const double price = levelUpPrice(unit, step);
  if (price > user.getGold()) {
    result.refusal = Refusal::kShortOfGold;
    return result;
  }
  user.addGold(-price);
  unit.setLevelUp(step);
  unit.pendingLevelUps = step;
  user.saveCurrentUnitLevelUp(&unit);
  result.levels = step;
  result.paid = price;
  result.goals.push_back({goal::kLevelsGained, static_cast<double>(step)});
  reportGoals(user, result);
  return result;
}

}  // namespace game
