/*
 * Builds the callbacks that close an action step. Both hold the unit strongly, so it outlives the
 * sequence, while the idle one holds the board weakly and does nothing once the board is gone.
 */
#include "battle/movement/StepCallbacks.h"

#include "battle/BattleBoard.h"

const Unit& animationSource(const Unit& unit) { return unit.isTransformed && unit.companion ? *unit.companion : unit; }

engine::CallFunc* idleStepCallback(BattleBoard& board, Unit* unit) {
  engine::WeakRef<BattleBoard> owner(&board);
  engine::RefPtr<Unit> held(unit);
  return engine::CallFunc::create([owner, held] {
    if (BattleBoard* b = owner.get()) b->toIdleAction(held.get());
  });
}

engine::CallFunc* decisionReadyCallback(Unit* unit) {
  // The closure dereferences the unit when it runs, so it must not be null.
  engine::RefPtr<Unit> held(unit);
  return engine::CallFunc::create([held] { held->decisionState = 1; });
}
