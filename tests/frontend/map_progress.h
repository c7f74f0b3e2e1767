#pragma once
// Map progress for tests: the waves cleared of a whole state, or of its stages one by one.
#include <initializer_list>

#include "model/data/StateMapTables.h"
#include "model/player/UserData.h"

namespace frontend_test {

inline void setStageWaves(UserData& user, int state, std::initializer_list<int> waves) {
  int stage = 1;
  for (int w : waves) user.stageClearWaves[static_cast<size_t>(user.getMapStageIndex(state, stage++))] = w;
}

// Every stage of states first..last cleared to its wave count.
inline void clearStates(UserData& user, int first, int last) {
  for (int state = first; state <= last; ++state) {
    const auto waves = StateMapTables::getStageCountByState(state);
    for (size_t i = 0; i < waves.size(); ++i) {
      user.stageClearWaves[static_cast<size_t>(user.getMapStageIndex(state, static_cast<int>(i) + 1))] = waves[i];
    }
  }
}

}  // namespace frontend_test
