#pragma once
// The world map's 85 stage slots, numbered state by state: where each state's slots begin and how
// many it owns. The stage index of the deep-dark dungeon (state 15) lies past them.
#include <array>
#include <cstdint>

struct StateStageSlots {
  int32_t firstIndex;
  int32_t slots;
};

inline constexpr std::array<StateStageSlots, 14> kStateStageSlots = {{
    {0, 5}, {5, 6}, {11, 6}, {17, 6}, {23, 5}, {28, 6}, {34, 7},
    {41, 6}, {47, 6}, {53, 6}, {59, 6}, {65, 6}, {71, 6}, {77, 8},
}};

inline constexpr int32_t kStageSlotCount = 85;
inline constexpr int32_t kDungeonState = 15;
// The dungeon's top floor: the board counts floors in tens (a stage ends at the next whole ten), and
// this is the last whole ten a 32-bit wave number holds.
inline constexpr int32_t kTopDungeonFloor = 2147483640;
inline constexpr int32_t kLastMapState = 14;
