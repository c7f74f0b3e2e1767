#pragma once
// The fixed tables of the world map's states: how many waves each stage has, where the stage
// buttons stand on a state's panel, and the sums over them that the board and the item generator use.
// The state map panel derives from this, so that the tables read as StateMapLayer's own.
#include <cstdint>
#include <span>

#include "engine/base/Geometry.h"

class StateMapTables {
 public:
  // The deep-dark dungeon: one stage, counted as stage 1 whatever stage is asked for.
  static constexpr int DUNGEON_STATE = 15;

  // The wave count of every stage of a state, stage 1 first; empty for a state without stages.
  static std::span<const int32_t> getStageCountByState(int state);
  // The stage button points on the panel of states 1 to 14, stage 1 first; empty for any other.
  static std::span<const engine::Vec2> stagePositions(int state);
  // Whether stage is the last stage of a state that has stages.
  static bool isStateEndStage(int state, int stage);
  // The running number of a stage among all stages (0 for a state of 0 or less).
  static int getAllStateCountByCurrentState(int state, int stage);
  // The waves of every stage up to and including this one (0 for a state below 1). A stage past
  // the state's last counts as its last.
  static int getAllWaveCountByCurrentState(int state, int stage);
};
