/*
 * Puts a unit on the battle board or takes it off by moving it and flipping isJoined; goalPoint
 * carries its place between the two.
 */
#include "game/units/Fielding.h"

#include "battle/BattleBoard.h"
#include "game/units/NewUnit.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr float kParkedY = -10000.f;
constexpr int kDecidingState = 1;

}  // namespace

Outcome fieldUnit(BattleBoard* board, Unit& unit, bool fielded) {
  Outcome outcome;
  if (fielded && board && board->getJoinedUnitCount() >= kJoinLimit) {
    outcome.refusal = Refusal::kFieldFull;
    return outcome;
  }
  // A unit already in the wanted state counts as done and keeps its position.
  if (fielded == unit.isJoined) return outcome;
  if (fielded) {
    unit.setPosition(unit.goalPoint);
    unit.actionState = 0;
    unit.decisionState = kDecidingState;
  } else {
    unit.stopAllActions();
    // Must come before the parking move, or the unit would come back at the parked height.
    unit.goalPoint = unit.getPosition();
    unit.setPosition(0, kParkedY);
  }
  unit.isJoined = fielded;
  return outcome;
}

}  // namespace game
