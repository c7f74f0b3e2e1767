#pragma once
// The closures that end a fighter's action steps, shared by every step that plays a sequence.
#include "engine/actions/CallFunc.h"

class BattleBoard;
class Unit;

// The unit whose move, attack and idle frames a fighter plays: its companion while transformed.
const Unit& animationSource(const Unit& unit);

// Runs the idle step for the unit, while both the unit and the board are still there.
engine::CallFunc* idleStepCallback(BattleBoard& board, Unit* unit);

// Hands the unit back to the action choice (decisionState 1), also when the idle step before it
// could not run.
engine::CallFunc* decisionReadyCallback(Unit* unit);
