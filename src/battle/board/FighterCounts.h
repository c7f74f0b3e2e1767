#pragma once
// The battle board's head counts, taken once a frame: each side's living fighters, raised skeletons
// and machines, and the player's units that have joined.
#include <cstdint>

struct FighterCounts {
  int32_t ownSkeletonCount = 0;
  int32_t ownMachineCount = 0;
  int32_t enemySkeletonCount = 0;
  int32_t enemyMachineCount = 0;
  int32_t aliveOwnCount = 0;
  int32_t aliveEnemyCount = 0;
  int32_t joinedOwnCount = 0;
};
