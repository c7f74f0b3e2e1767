#pragma once
// Which monsters live where: each state's theme of five monster classes, weakest first, the wave
// boss of each of its stages, and the mixes of the dungeon's floors.
#include <array>
#include <vector>

namespace stagegen {

inline constexpr int kThemeSize = 5;
using Kinds = std::array<int, kThemeSize>;

struct StateTheme {
  const char* name;  // what the state is, for whoever tunes the table
  Kinds kinds;       // monster classes, weakest first: the first ones fight from the state's start
  std::vector<int> bosses;  // the wave boss of each stage, stage 1 first
};

// The theme of a state 1 to 14.
const StateTheme& stateTheme(int state);

// The monster classes of a dungeon floor row 1 to 100; every ten floors bring another mix.
const Kinds& dungeonKinds(int floorRow);

}  // namespace stagegen
