#pragma once
// The arithmetic of the airships apart from their nodes: which way one faces on a leg, and what one
// touch on a reward airship pays.
#include <cstdint>

#include "engine/base/Geometry.h"

namespace airship_rules {

// The direction index 0-7 (0 down, 1 down-left, 2 left, 3 up-left, 4 up, 5 up-right, 6 right,
// 7 down-right) from a point toward a goal.
int flightDirection(engine::Vec2 from, engine::Vec2 goal);

// The farthest an airship flies in one leg.
constexpr float kLegLength = 90.f;
// Where a leg from `from` toward `goal` ends: the goal itself when it lies within one leg.
engine::Vec2 legEnd(engine::Vec2 from, engine::Vec2 goal);

enum class RewardKind { Coins, Orbs, Crystals };
struct TouchReward {
  RewardKind kind;
  int32_t amount;
};
// One touch's reward on a wave reward base: the kind from a draw in 0..100, then the amount, 0.7 to
// 1.5 times the kind's base from a float draw, in single precision, with a floor per kind.
TouchReward drawTouchReward(int32_t waveReward);

}  // namespace airship_rules
