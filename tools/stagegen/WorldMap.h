#pragma once
// The stages of the world map and their waves, as the state map lays them out, and the dungeon's
// floor rows.
#include <cstdint>
#include <span>

namespace stagegen {

inline constexpr int kFirstState = 1;
inline constexpr int kLastState = 14;
inline constexpr int kDungeonState = 15;
// Dungeon floors reuse these rows: floor f reads the row of f mod 100 (0 read as 100).
inline constexpr int kDungeonFloorRows = 100;

// The wave count of each stage of a state, stage 1 first; empty outside states 1 to 14.
std::span<const int32_t> stageWaves(int state);

// Every wave of states 1 to 14 (3747).
int totalStateWaves();

}  // namespace stagegen
