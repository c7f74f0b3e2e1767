#include "stagegen/WorldMap.h"

#include "model/data/StateMapTables.h"

namespace stagegen {

std::span<const int32_t> stageWaves(int state) {
  if (state < kFirstState || state > kLastState) return {};
  // The game's own table, so the generated rows cannot drift from the state map.
  return StateMapTables::getStageCountByState(state);
}

int totalStateWaves() {
  int total = 0;
  for (int state = kFirstState; state <= kLastState; ++state) {
    for (int waves : stageWaves(state)) total += waves;
  }
  return total;
}

}  // namespace stagegen
