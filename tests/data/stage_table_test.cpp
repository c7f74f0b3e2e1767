// The stage table: the committed file is the generator's output, every key the world map and the
// dungeon reach has a row the board can fight, and the waves grow smoothly along the map.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "master_data_fixture.h"
#include "model/units/UnitClassTable.h"
#include "stagegen/StageCurve.h"
#include "stagegen/StageTable.h"
#include "stagegen/WorldMap.h"

namespace {

constexpr int kFirstMonster = 51;
constexpr int kLastMonster = 86;
constexpr int kStageStates = 14;
constexpr int kDungeonState = 15;
constexpr int kDungeonFloorRows = 100;
// The board adds this to a dungeon row's level and coins for every hundred floors climbed.
constexpr int kDungeonLevelPerHundred = 1200;
constexpr int kDungeonCoinPerHundred = 1100;

// One key the game reads, in play order.
struct Place {
  int state;
  int stage;
  int wave;
  int stageWaves;  // waves of its stage (the dungeon's floor rows count as one stage)
  std::string key;
};

std::vector<Place> placesInPlayOrder() {
  std::vector<Place> places;
  for (int state = 1; state <= kStageStates; ++state) {
    const auto stages = stagegen::stageWaves(state);
    for (size_t s = 0; s < stages.size(); ++s) {
      const int stage = static_cast<int>(s) + 1;
      for (int wave = 1; wave <= stages[s]; ++wave) {
        places.push_back({state, stage, wave, stages[s], DataManager::stageKey(state, stage, wave)});
      }
    }
  }
  for (int floor = 1; floor <= kDungeonFloorRows; ++floor) {
    places.push_back({kDungeonState, 1, floor, kDungeonFloorRows, DataManager::stageKey(kDungeonState, 1, floor)});
  }
  return places;
}

bool isMonsterWithClassRow(int classId) {
  return classId >= kFirstMonster && classId <= kLastMonster && findClassStats(classId) != nullptr;
}

std::vector<int> kindsOf(const StageInfo& row) {
  std::vector<int> kinds;
  for (int kind : {row.monsterIndex1, row.monsterIndex2, row.monsterIndex3, row.monsterIndex4, row.monsterIndex5}) {
    if (kind != 0) kinds.push_back(kind);
  }
  return kinds;
}

// The first line where two texts differ, numbered from 1; 0 when they are equal.
size_t firstDifferentLine(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  const size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  return 1 + static_cast<size_t>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

class StageTableTest : public MasterDataTest {
 protected:
  // The rows of the places, read through the data manager; a missing row fails the test.
  std::vector<StageInfo> rowsInPlayOrder() {
    std::vector<StageInfo> rows;
    for (const Place& place : placesInPlayOrder()) {
      const StageInfo* row = dm().findStageInfo(place.key);
      if (!row) {
        ADD_FAILURE() << "no row for " << place.key;
        return {};
      }
      rows.push_back(*row);
    }
    return rows;
  }
};

TEST_F(StageTableTest, CommittedFileIsTheGeneratorsOutput) {
  const std::string committed = assetText("data/stageData.json");
  const std::string generated = stagegen::writeStageTable(stagegen::buildStageTable());
  EXPECT_EQ(firstDifferentLine(committed, generated), 0u)
      << "assets/data/stageData.json differs from the generator's output at that line; rewrite it with "
         "`cmake --build <build dir> --target stage_data`";
}

// The wave table is typed in by hand; its sums are known.
TEST_F(StageTableTest, WorldMapHas85StagesAnd3747Waves) {
  std::vector<int> firstStageSlots;
  int stages = 0;
  for (int state = 1; state <= kStageStates; ++state) {
    firstStageSlots.push_back(stages);
    stages += static_cast<int>(stagegen::stageWaves(state).size());
  }
  EXPECT_EQ(stages, 85);
  EXPECT_EQ(stagegen::totalStateWaves(), 3747);
  EXPECT_EQ(firstStageSlots, (std::vector<int>{0, 5, 11, 17, 23, 28, 34, 41, 47, 53, 59, 65, 71, 77}));
  EXPECT_TRUE(stagegen::stageWaves(0).empty());
  EXPECT_TRUE(stagegen::stageWaves(kDungeonState).empty());
}

TEST_F(StageTableTest, EveryReachableKeyHasARowTheBoardCanFight) {
  const std::vector<Place> places = placesInPlayOrder();
  ASSERT_EQ(places.size(), 3847u);
  EXPECT_EQ(dm().stageInfos.size(), places.size()) << "rows for keys nothing reaches";
  Faults faults;
  for (const Place& place : places) {
    const StageInfo* row = dm().findStageInfo(place.key);
    if (!row) {
      faults.add(place.key + ": no row");
      continue;
    }
    const std::string at = place.key + ": ";
    if (row->stageMapIndex != place.state || row->stageLevelIndex != place.stage || row->stageWaveIndex != place.wave)
      faults.add(at + "state, stage or wave index differs from the key");
    const std::vector<int> kinds = kindsOf(*row);
    if (kinds.empty()) faults.add(at + "no monster kind");
    for (int kind : kinds) {
      if (!isMonsterWithClassRow(kind)) faults.add(at + "kind " + std::to_string(kind) + " is no monster class with a row");
    }
    if (row->enemyCount < 1) faults.add(at + "enemy count below 1");
    if (row->enemyLevel < 1) faults.add(at + "enemy level below 1");
    if (row->rewardCoin < 1) faults.add(at + "coin reward below 1");
    if (row->bossIndex == 0) {
      if (row->bossLevel != 0) faults.add(at + "boss level without a boss");
      continue;
    }
    if (!isMonsterWithClassRow(row->bossIndex)) faults.add(at + "boss " + std::to_string(row->bossIndex) + " is no monster class with a row");
    if (row->bossLevel < 1) faults.add(at + "boss without a level");
    // A resumed battle opens on any wave with five spawns; the boss needs a sixth place in the count.
    if (row->enemyCount < stagegen::kMinBossWaveEnemies) faults.add(at + "boss wave with fewer than six enemies");
    if (place.state == kDungeonState) faults.add(at + "a dungeon row names a boss the board never reads");
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(StageTableTest, EveryStageEndsInBossWaves) {
  const std::vector<Place> places = placesInPlayOrder();
  const std::vector<StageInfo> rows = rowsInPlayOrder();
  ASSERT_EQ(rows.size(), places.size());
  Faults faults;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Place& place = places[i];
    if (place.state == kDungeonState) continue;
    const bool boss = rows[i].bossIndex > 0;
    if (place.wave == place.stageWaves && !boss) faults.add(place.key + ": the stage's last wave has no boss");
    if (boss && place.wave < place.stageWaves && rows[i + 1].bossIndex == 0)
      faults.add(place.key + ": a boss wave before a wave without one");
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(StageTableTest, FirstStageIsFoughtAtTheStartingLevel) {
  for (int wave = 1; wave <= stagegen::stageWaves(1).front(); ++wave) {
    const StageInfo* row = dm().findStageInfo(DataManager::stageKey(1, 1, wave));
    ASSERT_NE(row, nullptr);
    EXPECT_LE(row->enemyLevel, 3) << row->stageKey;
    EXPECT_LE(row->bossLevel, 3) << row->stageKey;
  }
}

// Levels, coins and counts never fall along the map and rise in small steps, so that no wave is a wall.
TEST_F(StageTableTest, WavesGrowSmoothlyAlongTheMap) {
  const std::vector<Place> places = placesInPlayOrder();
  const std::vector<StageInfo> rows = rowsInPlayOrder();
  ASSERT_EQ(rows.size(), places.size());
  Faults faults;
  const StageInfo* previous = nullptr;
  const StageInfo* previousPlain = nullptr;  // the last wave without a boss
  for (size_t i = 0; i < rows.size() && places[i].state != kDungeonState; ++i) {
    const StageInfo& row = rows[i];
    if (previous) {
      if (row.enemyLevel < previous->enemyLevel) faults.add(row.stageKey + ": enemy level falls");
      if (row.enemyLevel > previous->enemyLevel * 1.05 + 2) faults.add(row.stageKey + ": enemy level jumps");
      if (row.rewardCoin < previous->rewardCoin) faults.add(row.stageKey + ": coin reward falls");
      // A level step of up to two (the rule above at low levels) pays up to two levels' coins more.
      if (row.rewardCoin > previous->rewardCoin * 1.05 + 2 * stagegen::StageCurve{}.coinPerLevel) {
        faults.add(row.stageKey + ": coin reward jumps");
      }
    }
    if (row.bossIndex == 0) {
      if (previousPlain && row.enemyCount < previousPlain->enemyCount) faults.add(row.stageKey + ": enemy count falls");
      if (previousPlain && row.enemyCount > previousPlain->enemyCount + 1) faults.add(row.stageKey + ": enemy count jumps");
      previousPlain = &row;
    }
    previous = &row;
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
  EXPECT_GT(rows[static_cast<size_t>(stagegen::totalStateWaves() - 1)].enemyLevel, 100 * rows[0].enemyLevel) << "the last state must need a grown roster";
}

TEST_F(StageTableTest, DungeonFloorsFollowTheLastStageAndTheirOwnHundreds) {
  const StageInfo* lastStage = dm().findStageInfo(DataManager::stageKey(14, 8, 100));
  const StageInfo* first = dm().findStageInfo(DataManager::stageKey(kDungeonState, 1, 1));
  const StageInfo* last = dm().findStageInfo(DataManager::stageKey(kDungeonState, 1, kDungeonFloorRows));
  ASSERT_TRUE(lastStage && first && last);
  EXPECT_GE(first->enemyLevel, lastStage->enemyLevel);
  EXPECT_GE(first->rewardCoin, lastStage->rewardCoin);
  for (int floor = 2; floor <= kDungeonFloorRows; ++floor) {
    const StageInfo* below = dm().findStageInfo(DataManager::stageKey(kDungeonState, 1, floor - 1));
    const StageInfo* row = dm().findStageInfo(DataManager::stageKey(kDungeonState, 1, floor));
    ASSERT_TRUE(below && row);
    EXPECT_GT(row->enemyLevel, below->enemyLevel) << row->stageKey;
    EXPECT_GT(row->rewardCoin, below->rewardCoin) << row->stageKey;
  }
  // Floor 101 reads floor row 1 plus the board's hundred-floor step: one floor harder than floor 100.
  const stagegen::StageCurve curve;
  EXPECT_EQ(first->enemyLevel + kDungeonLevelPerHundred, last->enemyLevel + curve.dungeonLevelPerFloor);
  EXPECT_EQ(first->rewardCoin + kDungeonCoinPerHundred, last->rewardCoin + curve.dungeonCoinPerFloor);
}

// Each state has its own monsters: a theme of at most five kinds, never the same as the state before.
TEST_F(StageTableTest, EachStateFightsItsOwnTheme) {
  std::set<int> previousKinds;
  for (int state = 1; state <= kStageStates; ++state) {
    std::set<int> kinds;
    std::set<int> bosses;
    for (const Place& place : placesInPlayOrder()) {
      if (place.state != state) continue;
      const StageInfo* row = dm().findStageInfo(place.key);
      ASSERT_NE(row, nullptr);
      for (int kind : kindsOf(*row)) kinds.insert(kind);
      if (row->bossIndex) bosses.insert(row->bossIndex);
    }
    EXPECT_LE(kinds.size(), 5u) << "state " << state;
    EXPECT_GE(kinds.size(), 4u) << "state " << state;
    EXPECT_NE(kinds, previousKinds) << "state " << state;
    EXPECT_GE(bosses.size(), 2u) << "state " << state << " has one boss for all its stages";
    previousKinds = kinds;
  }
}

}  // namespace
