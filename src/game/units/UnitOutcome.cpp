/*
 * Passes each goal step of an outcome to the attached battle scene, and drops them when there is
 * none.
 */
#include "game/units/UnitOutcome.h"

#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace game {

void reportGoals(UserData& user, const Outcome& outcome) {
  BattleSceneServices* scene = user.getBattleScene();
  if (!scene) return;
  for (const GoalStep& step : outcome.goals) scene->updateQuestGoalValue(step.goal, step.amount);
}

}  // namespace game
