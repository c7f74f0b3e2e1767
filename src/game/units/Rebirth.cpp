/*
 * Restarts a high-level unit and pays its crystal value. The unit is stored and the goal reported
 * before the final save, which also comes after the lifetime counter has moved.
 */
#include "game/units/Rebirth.h"

#include <algorithm>

#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

namespace {
constexpr int kAchievementSteps = 1000;
}  // namespace

Refusal rebirthRefusal(const Unit& unit) { return unit.level < kRebirthLevel ? Refusal::kBelowLevel100 : Refusal::kNone; }

RebirthResult rebirthUnit(UserData& user, Unit& unit) {
  RebirthResult result;
  result.refusal = rebirthRefusal(unit);
  if (!result.done()) return result;
  // The value is read and credited before processRebirthEvent changes the unit.
  result.crystalsPaid = unit.crystalValue;
  user.addCrystal(unit.crystalValue);
  unit.processRebirthEvent();
  user.saveCurrentUnit(&unit);
  result.goals.push_back({goal::kRebirths, 1});
  reportGoals(user, result);
  NativeUtils::unlockAchievement(host::config::achievement::FIRST_REBIRTH);
  user.rebirthCounter += 1;
  // Progress is capped at the step total: a 1001st rebirth still reports 1000 of 1000, while the
  // counter itself goes on.
  NativeUtils::stepAchievement(host::config::achievement::REBIRTHS_1000,
                               std::min(user.rebirthCounter, kAchievementSteps), kAchievementSteps);
  user.saveGame(1);
  return result;
}

}  // namespace game
