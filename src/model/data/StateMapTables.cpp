/*
 * Looks up rows of two constant tables by a state number that starts at 1, and adds up stages and
 * waves over them. The public lookups go through one bounds-checked helper, so an unknown state
 * yields an empty row, which the sums count as nothing. The two running totals walk the earlier
 * states in order and then add the share of the current one. The only data is constant, so the
 * calls can come in any order.
 */
#include "model/data/StateMapTables.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

using engine::Vec2;

// Waves of each stage, one row per state 1 to 15.
const std::array<std::vector<int32_t>, 15> kStageWaves = {{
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
    {10},
}};

// Stage button points on the panel, one row per state 1 to 14; as many points as stages.
const std::array<std::vector<Vec2>, 14> kStagePositions = {{
    {{370, 458}, {285, 346}, {435, 341}, {472, 222}, {567, 332}},
    {{298, 157}, {382, 258}, {260, 308}, {341, 452}, {437, 384}, {536, 472}},
    {{289, 438}, {228, 319}, {392, 336}, {490, 422}, {416, 191}, {543, 273}},
    {{285, 369}, {304, 233}, {413, 176}, {410, 333}, {453, 471}, {528, 248}},
    {{185, 451}, {346, 373}, {224, 293}, {392, 240}, {579, 219}},
    {{216, 459}, {255, 330}, {363, 432}, {379, 300}, {446, 191}, {567, 244}},
    {{329, 206}, {449, 133}, {509, 248}, {493, 402}, {389, 342}, {323, 499}, {271, 363}},
    {{488, 247}, {362, 262}, {433, 352}, {529, 459}, {343, 415}, {256, 489}},
    {{439, 505}, {332, 480}, {237, 413}, {353, 352}, {431, 253}, {301, 244}},
    {{451, 200}, {433, 347}, {522, 431}, {389, 483}, {313, 336}, {220, 412}},
    {{531, 202}, {518, 332}, {406, 330}, {293, 281}, {218, 406}, {354, 453}},
    {{419, 177}, {272, 260}, {327, 366}, {469, 332}, {415, 453}, {543, 476}},
    {{253, 421}, {349, 396}, {281, 297}, {425, 237}, {502, 320}, {467, 432}},
    {{535, 149}, {581, 268}, {394, 191}, {440, 289}, {315, 315}, {179, 296}, {240, 414}, {250, 529}},
}};

// The returned span views the table's own vector, so it stays valid as long as the table does.
template <class Table>
auto rowOf(const Table& table, int state) -> std::span<const typename Table::value_type::value_type> {
  // The tables differ in length: state 15 has a wave row but no position row, so the bound comes
  // from the table passed in.
  if (state < 1 || state > static_cast<int>(table.size())) return {};
  return table[static_cast<size_t>(state - 1)];
}

// Adds the first stages entries; a count beyond the row is cut to its length, which keeps the end
// iterator inside the row.
int sumOf(std::span<const int32_t> waves, size_t stages) {
  return std::accumulate(waves.begin(), waves.begin() + std::min(stages, waves.size()), 0);
}

}  // namespace

std::span<const int32_t> StateMapTables::getStageCountByState(int state) { return rowOf(kStageWaves, state); }

std::span<const engine::Vec2> StateMapTables::stagePositions(int state) { return rowOf(kStagePositions, state); }

bool StateMapTables::isStateEndStage(int state, int stage) {
  const auto waves = getStageCountByState(state);
  // Without the empty check, stage 0 of an unknown state would match a size of 0 and count as an
  // end stage.
  return !waves.empty() && stage == static_cast<int>(waves.size());
}

// For state 3, stage 2, the 5 and 6 stages of states 1 and 2 come first, giving 11 + 2 = 13. The
// dungeon is always 85 + 1 = 86.
int StateMapTables::getAllStateCountByCurrentState(int state, int stage) {
  if (state == DUNGEON_STATE) stage = 1;
  if (state <= 0) return 0;
  int stages = 0;
  for (int s = 1; s < state; ++s) stages += static_cast<int>(getStageCountByState(s).size());
  return stages + stage;
}

// For state 2, stage 3, state 1 gives 57 waves and the row's first three 10 + 10 + 15, so 92.
int StateMapTables::getAllWaveCountByCurrentState(int state, int stage) {
  if (state == DUNGEON_STATE) stage = 1;
  if (state < 1) return 0;
  int waves = 0;
  // SIZE_MAX is cut down to the row's length, so an earlier state counts whole.
  for (int s = 1; s < state; ++s) waves += sumOf(getStageCountByState(s), SIZE_MAX);
  // A negative stage cast to size_t would turn huge and count the whole row, hence the test for a
  // positive stage first.
  return waves + (stage > 0 ? sumOf(getStageCountByState(state), static_cast<size_t>(stage)) : 0);
}
