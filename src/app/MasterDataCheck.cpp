/*
 * Searches the loaded master data for its first gap, without changing it. A problem DataManager
 * has already recorded wins; then the world map's states are walked in order, and the dungeon
 * last.
 */
#include "app/MasterDataCheck.h"

#include "frontend/StateMapLayer.h"
#include "model/data/StateMapTables.h"
#include "model/data/DataManager.h"

namespace {

// The dungeon's floors repeat its hundred rows, stronger every hundred floors.
constexpr int kDungeonRows = 100;

}  // namespace

std::string masterDataProblem(const DataManager& data) {
  if (!data.masterDataProblem.empty()) return data.masterDataProblem;
  auto missing = [&](int state, int stage, int wave) {
    const std::string key = DataManager::stageKey(state, stage, wave);
    return data.findStageInfo(key) ? std::string()
                                   : std::string(DataManager::STAGE_DATA_FILE) + ": no row for stage key " + key;
  };
  for (int state = 1; state <= StateMapLayer::LAST_STATE; ++state) {
    // Each entry is the number of waves of one stage, with index 0 for stage 1: {3, 5} checks 1-1
    // to 1-3 and 2-1 to 2-5.
    const auto waves = StateMapTables::getStageCountByState(state);
    for (size_t stage = 0; stage < waves.size(); ++stage) {
      for (int wave = 1; wave <= waves[stage]; ++wave) {
        if (std::string problem = missing(state, static_cast<int>(stage) + 1, wave); !problem.empty()) return problem;
      }
    }
  }
  for (int floor = 1; floor <= kDungeonRows; ++floor) {
    // A dungeon floor takes the wave's place in the key, always under stage 1.
    if (std::string problem = missing(StateMapTables::DUNGEON_STATE, 1, floor); !problem.empty()) return problem;
  }
  return "";
}
