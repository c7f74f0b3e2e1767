#pragma once
// The battle's ether: each side's pool, the player's capacity, and the amount the gauge has caught
// up to.
#include <cstdint>

struct BoardEther {
  int32_t etherPool = 0;
  int32_t displayedEther = 0;
  int32_t etherCapacity = 0;
  int32_t enemyEtherPool = 0;
};
