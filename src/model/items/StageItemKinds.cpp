/*
 * Builds the list of item kinds a stage yields by taking the stage's own kinds from fixed tables
 * and appending the three shared kinds, so the result is never empty, whatever the index.
 */
#include "model/items/StageItemKinds.h"

#include <array>

namespace {

using Kinds = std::array<int32_t, 3>;

// By stage index 0 to 84.
constexpr std::array<Kinds, 85> kMapStageKinds = {{
    {3, 4, 5}, {3, 4, 6}, {3, 4, 5}, {3, 5, 6}, {3, 4, 5}, {4, 4, 5},  // 0
    {3, 5, 6}, {4, 4, 5}, {3, 4, 5}, {9, 4, 6}, {5, 6, 8}, {4, 9, 10},  // 6
    {3, 5, 9}, {7, 8, 12}, {3, 11, 12}, {4, 6, 10}, {5, 6, 7}, {3, 4, 7},  // 12
    {7, 8, 12}, {3, 4, 7}, {4, 9, 12}, {3, 10, 11}, {3, 6, 10}, {3, 4, 8},  // 18
    {5, 7, 11}, {3, 8, 9}, {5, 7, 8}, {7, 10, 9}, {9, 10, 11}, {6, 8, 9},  // 24
    {4, 8, 11}, {3, 4, 9}, {3, 5, 9}, {5, 11, 9}, {4, 7, 9}, {5, 8, 9},  // 30
    {4, 11, 12}, {4, 7, 9}, {7, 8, 9}, {3, 6, 9}, {3, 4, 11}, {4, 6, 8},  // 36
    {5, 8, 9}, {6, 7, 10}, {6, 9, 11}, {3, 6, 10}, {3, 12, 6}, {7, 10, 12},  // 42
    {3, 5, 6}, {3, 7, 9}, {4, 9, 10}, {3, 5, 7}, {9, 11, 4}, {4, 6, 8},  // 48
    {3, 4, 10}, {7, 10, 12}, {6, 7, 12}, {5, 10, 12}, {6, 11, 5}, {3, 5, 11},  // 54
    {5, 8, 12}, {6, 9, 11}, {6, 8, 11}, {3, 8, 12}, {4, 7, 3}, {7, 6, 8},  // 60
    {5, 11, 12}, {3, 5, 6}, {3, 4, 6}, {5, 6, 7}, {8, 9, 6}, {5, 8, 9},  // 66
    {3, 7, 11}, {3, 5, 9}, {3, 6, 7}, {7, 10, 11}, {3, 7, 11}, {4, 7, 11},  // 72
    {4, 6, 9}, {3, 4, 6}, {12, 8, 10}, {12, 6, 10}, {3, 4, 5}, {3, 4, 6},  // 78
    {3, 11, 9},  // 84
}};

// Directly follows the last map index, 84. The map range is tested first, so a further row in the
// map table would take over this index and the dungeon branch would no longer be reached.
constexpr int kDungeonIndex = 85;
constexpr std::array<int32_t, 10> kDungeonKinds = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<int32_t, 3> kEveryStageKinds = {1, 2, 13};

}  // namespace

std::vector<int32_t> stageRewardItemKinds(int stageIndex) {
  std::vector<int32_t> kinds;
  if (stageIndex >= 0 && stageIndex < static_cast<int>(kMapStageKinds.size())) {
    // Duplicates are copied as they stand because they act as weights: index 5 gives 4, 4, 5, 1,
    // 2, 13, so kind 4 fills two of the six places.
    kinds.assign(kMapStageKinds[stageIndex].begin(), kMapStageKinds[stageIndex].end());
  } else if (stageIndex == kDungeonIndex) {
    kinds.assign(kDungeonKinds.begin(), kDungeonKinds.end());
  }
  // Added for every index, so one outside the tables yields just 1, 2, 13.
  kinds.insert(kinds.end(), kEveryStageKinds.begin(), kEveryStageKinds.end());
  return kinds;
}
