#include "stagegen/WorldMap.h"

#include <cstddef>

namespace stagegen {

namespace {

const std::vector<std::vector<int>> kStageWaves = {
    {10, 10, 10, 12, 15},
    {10, 10, 15, 15, 15, 20},
    {10, 15, 15, 20, 20, 25},
    {20, 20, 20, 25, 25, 30},
    {20, 25, 30, 30, 40},
    {20, 30, 35, 35, 40, 40},
    {30, 30, 40, 40, 40, 45, 50},
    {30, 30, 40, 40, 50, 50},
    {30, 40, 40, 50, 50, 60},
    {40, 50, 50, 60, 60, 70},
    {40, 50, 60, 70, 70, 80},
    {50, 60, 70, 80, 80, 90},
    {50, 60, 70, 80, 90, 100},
    {50, 60, 70, 80, 90, 100, 100, 100},
};

}  // namespace

const std::vector<int>& stageWaves(int state) {
  static const std::vector<int> kNone;
  if (state < kFirstState || state > kLastState) return kNone;
  return kStageWaves[static_cast<size_t>(state - kFirstState)];
}

int totalStateWaves() {
  int total = 0;
  for (int state = kFirstState; state <= kLastState; ++state) {
    for (int waves : stageWaves(state)) total += waves;
  }
  return total;
}

}  // namespace stagegen
