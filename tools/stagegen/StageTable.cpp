/*
 * Computes the stage rows from the curve and the monster themes, then writes them as JSON. One
 * running count of waves is carried through all states and gives each wave its progress from 0 to
 * 1, from which level, enemy count and coins follow. The dungeon rows continue from the values at
 * progress 1, so they rely on the same curve.
 */
#include "stagegen/StageTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/Json.h"
#include "stagegen/MonsterThemes.h"
#include "stagegen/WorldMap.h"

namespace stagegen {

namespace {

int rounded(double value) { return static_cast<int>(std::lround(value)); }

// A value that rises from `start` to `end` as progress runs from 0 to 1.
double along(double start, double end, double power, double progress) {
  // With a positive power the ends are exact: progress 0 gives `start` and progress 1 gives `end`.
  return start + (end - start) * std::pow(progress, power);
}

struct WaveValues {
  int level;
  int count;
  int coin;
};

// Coins follow from the level after rounding, so waves with equal levels pay the same. With the
// default curve, level 1 pays 30 and level 1500 pays 22515.
WaveValues waveValues(const StageCurve& curve, double progress) {
  const int level = rounded(along(curve.levelAtStart, curve.levelAtEnd, curve.levelPower, progress));
  const int count = rounded(along(curve.countAtStart, curve.countAtEnd, curve.countPower, progress));
  return {level, count, rounded(curve.coinAtStart + curve.coinPerLevel * level)};
}

// The first `count` kinds of a theme; the other slots stay unused.
void setKinds(StageRow& row, const Kinds& kinds, int count) {
  for (int i = 0; i < kThemeSize; ++i) row.monsterIndex[i] = i < count ? kinds[i] : 0;
}

// How many of the theme's kinds fight, by how far into its state the wave lies (0 to below 1).
int unlockedKinds(const StageCurve& curve, double stateProgress) {
  // With 2 kinds at the start there are 4 equal shares: progress 0.25 unlocks the third kind, 0.5
  // the fourth and 0.75 the fifth.
  const int steps = kThemeSize - curve.kindsAtStateStart + 1;
  return std::min(kThemeSize, curve.kindsAtStateStart + static_cast<int>(stateProgress * steps));
}

// The division drops the remainder, so by default 45 waves give 2 boss waves and 12 waves still
// give 1. `wavesPerBossWave` must not be zero.
int bossWaves(const StageCurve& curve, int stageWaveCount) {
  return std::max(1, stageWaveCount / curve.wavesPerBossWave);
}

// Appends the rows of one state. `wavesBefore` belongs to the caller and goes on counting from
// state to state, while `stateWavesBefore` starts again at 0 for the unlocking of kinds. Both must
// advance once per row.
void addStateRows(const StageCurve& curve, int state, int& wavesBefore, int totalWaves,
                  std::vector<StageRow>& rows) {
  const StateTheme& theme = stateTheme(state);
  const auto stages = stageWaves(state);
  int stateWaves = 0;
  for (int waves : stages) stateWaves += waves;
  int stateWavesBefore = 0;
  for (size_t s = 0; s < stages.size(); ++s) {
    const int stage = static_cast<int>(s) + 1;
    const int waveCount = stages[s];
    for (int wave = 1; wave <= waveCount; ++wave) {
      // Dividing by one less than the total makes the very last wave land exactly on 1. The total
      // must be above 1.
      const double progress = static_cast<double>(wavesBefore) / (totalWaves - 1);
      const WaveValues values = waveValues(curve, progress);
      StageRow row;
      row.stageKey = stageKey(state, stage, wave);
      row.stageMapIndex = state;
      row.stageLevelIndex = stage;
      row.stageWaveIndex = wave;
      setKinds(row, theme.kinds, unlockedKinds(curve, static_cast<double>(stateWavesBefore) / stateWaves));
      row.enemyCount = values.count;
      row.enemyLevel = values.level;
      row.rewardCoin = values.coin;
      // Picks the last waves of the stage: with 40 waves and 2 boss waves, these are 39 and 40.
      if (wave > waveCount - bossWaves(curve, waveCount)) {
        // A theme needs a boss for every stage of its state; `at` throws if the list is too short.
        row.bossIndex = theme.bosses.at(s);
        row.bossLevel = std::max(1, rounded(values.level * curve.bossLevelRatio));
        // Replaces the count set above. The minimum matters only when the curve gives very small
        // waves: 8 enemies plus 4 is already 12.
        row.enemyCount = std::max(kMinBossWaveEnemies, values.count + curve.bossWaveExtraEnemies);
      }
      rows.push_back(std::move(row));
      ++wavesBefore;
      ++stateWavesBefore;
    }
  }
}

// The board reads no boss from a dungeon row and adds its own level and coins per hundred floors.
void addDungeonRows(const StageCurve& curve, const WaveValues& start, std::vector<StageRow>& rows) {
  // Floor 1 takes the start values unchanged, and the enemy count stays the same throughout. By
  // default floor 100 reaches level 1500 + 12 * 99 = 2688.
  for (int floor = 1; floor <= kDungeonFloorRows; ++floor) {
    StageRow row;
    row.stageKey = stageKey(kDungeonState, 1, floor);
    row.stageMapIndex = kDungeonState;
    row.stageLevelIndex = 1;
    row.stageWaveIndex = floor;
    setKinds(row, dungeonKinds(floor), kThemeSize);
    row.enemyCount = start.count;
    row.enemyLevel = start.level + curve.dungeonLevelPerFloor * (floor - 1);
    row.rewardCoin = start.coin + curve.dungeonCoinPerFloor * (floor - 1);
    rows.push_back(std::move(row));
  }
}

}  // namespace

// The padding sets minimum widths: state 3, stage 2, wave 7 gives "3_02_007". The buffer has room
// for any three int values.
std::string stageKey(int state, int stage, int wave) {
  char key[48];
  std::snprintf(key, sizeof key, "%d_%02d_%03d", state, stage, wave);
  return key;
}

std::vector<StageRow> buildStageTable(const StageCurve& curve) {
  std::vector<StageRow> rows;
  const int totalWaves = totalStateWaves();
  int wavesBefore = 0;
  for (int state = kFirstState; state <= kLastState; ++state) addStateRows(curve, state, wavesBefore, totalWaves, rows);
  // Progress 1 gives the same values as the last wave of the last state, before any boss extras.
  addDungeonRows(curve, waveValues(curve, 1.0), rows);
  return rows;
}

std::string writeStageTable(const std::vector<StageRow>& rows) {
  std::string text = "[\n";
  char line[512];
  for (size_t i = 0; i < rows.size(); ++i) {
    const StageRow& r = rows[i];
    // The quoted key is a temporary that lives until this call ends, so its c_str() stays valid
    // here. The last row gets no comma, since JSON allows none before the closing bracket.
    std::snprintf(line, sizeof line,
                  "{\"stageKey\":%s,\"stageMapIndex\":%d,\"stageLevelIndex\":%d,\"stageWaveIndex\":%d,"
                  "\"monsterIndex1\":%d,\"monsterIndex2\":%d,\"monsterIndex3\":%d,\"monsterIndex4\":%d,"
                  "\"monsterIndex5\":%d,\"enemyCount\":%d,\"enemyLevel\":%d,\"rewardCoin\":%d,"
                  "\"bossIndex\":%d,\"bossLevel\":%d}%s\n",
                  engine::json::quote(r.stageKey).c_str(), r.stageMapIndex, r.stageLevelIndex, r.stageWaveIndex,
                  r.monsterIndex[0], r.monsterIndex[1], r.monsterIndex[2], r.monsterIndex[3], r.monsterIndex[4],
                  r.enemyCount, r.enemyLevel, r.rewardCoin, r.bossIndex, r.bossLevel,
                  i + 1 < rows.size() ? "," : "");
    text += line;
  }
  text += "]\n";
  return text;
}

}  // namespace stagegen
