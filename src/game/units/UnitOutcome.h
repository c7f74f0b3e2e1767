#pragma once
// What a unit operation did, for the screen that asked to show: done, or the reason it was refused,
// and the quest goals it moved. An operation moves them itself, through the main screen the player
// state is attached to, before it saves, so that the saved quests include them.
#include <vector>

#include "game/Refusal.h"

class UserData;

namespace game {

struct GoalStep {
  int goal = 0;
  double amount = 0;
};

struct Outcome {
  Refusal refusal = Refusal::kNone;
  std::vector<GoalStep> goals;

  bool done() const { return refusal == Refusal::kNone; }
};

// Moves the live quests of the main screen the player state is attached to by the outcome's goals
// (nothing without one).
void reportGoals(UserData& user, const Outcome& outcome);

// Quest goal codes the unit operations move.
namespace goal {
inline constexpr int kRebirths = 20;
inline constexpr int kLevelsGained = 21;
}  // namespace goal

}  // namespace game
