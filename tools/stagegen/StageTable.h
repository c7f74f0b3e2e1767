#pragma once
// The stage table the game reads as "data/stageData.json": one row per wave of states 1 to 14 and
// one per dungeon floor row, written from the themes and the curve.
#include <array>
#include <string>
#include <vector>

#include "stagegen/StageCurve.h"

namespace stagegen {

struct StageRow {
  std::string stageKey;
  int stageMapIndex = 0;
  int stageLevelIndex = 0;
  int stageWaveIndex = 0;
  std::array<int, 5> monsterIndex{};  // monster classes, 0 for an unused slot
  int enemyCount = 0;
  int enemyLevel = 0;
  int rewardCoin = 0;
  int bossIndex = 0;
  int bossLevel = 0;
};

// A battle opens with five spawns and the wave boss arrives as a later spawn within the wave's
// count, so a wave with a boss needs room for six.
inline constexpr int kMinBossWaveEnemies = 6;

// "%d_%02d_%03d" of state, stage and wave.
std::string stageKey(int state, int stage, int wave);

// Every row in play order: states 1 to 14 stage by stage and wave by wave, then the dungeon floors.
std::vector<StageRow> buildStageTable(const StageCurve& curve = StageCurve{});

// The file's text: a JSON array with one row object per line.
std::string writeStageTable(const std::vector<StageRow>& rows);

}  // namespace stagegen
