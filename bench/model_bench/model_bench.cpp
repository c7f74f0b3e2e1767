// The model's hot paths against their budgets: a full save and load (32 units wearing six items
// each, 450 inventory items, every quest), parsing the whole master data, and a stat recompute of
// 32 equipped units.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/testing/TempDir.h"
#include "model/data/DataManager.h"
#include "model/items/Item.h"
#include "model/player/Records.h"
#include "model/save/SaveFormat.h"
#include "model/units/Unit.h"
#include "model/player/UserData.h"

namespace {

// The save, load and stat cases all use this count. Being above 25, it makes the class ids in
// makeUnit wrap: units 0 to 24 take classes 1 to 25, and units 25 to 31 take 1 to 7 again.
constexpr int kUnits = 32;
constexpr int kInventory = 450;

// Every field follows from n alone, so each run measures the same data. For n = 5 the part is 2,
// the code 20006, the grade 6 and the required level 36.
ItemDataInfo makeItem(int n) {
  ItemDataInfo item;
  item.part = 1 + n % 4;
  // The part is the ten-thousands digit of the code, so it has to be assigned first.
  item.itemCode = item.part * 10000 + 1 + n % 20;
  item.equipKind = n % 10;
  item.grade = 1 + n % 10;
  item.reqLevel = 1 + n * 7;
  item.hp = 100 + n * 13;
  item.attack = 40 + n * 5;
  item.defence = {n % 50, n % 40, n % 30, n % 20};
  item.critical = n % 9;
  item.speed = n % 3;
  // Zero stands for no passive. Only multiples of 3 get one, and 45 is itself a multiple of 3, so
  // the ids step 73001, 73004 and so on up to 73043.
  item.passiveId = n % 3 == 0 ? 73001 + n % 45 : 0;
  return item;
}

UnitDataInfo makeUnit(int n) {
  UnitDataInfo unit;
  unit.isAlive = true;
  unit.isJoined = n < 8;
  unit.classId = 1 + n % 25;
  unit.level = 1 + n * 311;
  unit.unitId = 10001 + n;
  unit.grade = n % 6;
  unit.reviveCountdown = -1;
  unit.conditionLife = 10;
  unit.sortIndex = n;
  unit.classLevels.fill(n + 1);
  // Quarter steps are exact in a float: unit 2 at index 3 gets 23 * 0.25 = 5.75.
  for (size_t i = 0; i < unit.bonusStats.size(); ++i) unit.bonusStats[i] = static_cast<float>(n * 10 + i) * 0.25f;
  unit.bestDps = 1234.5 * n;
  unit.totalKills = 77.0 * n;
  unit.exp = 999.0 * n;
  unit.hp = 5000.0 + n;
  unit.classSkills = {71001, 71002};
  unit.learnedSkills = {70000, 71001, 71002};
  unit.inheritedSkills = {70000};
  unit.activeSkills = {71001, 70000};
  unit.passiveSkills = {73001 + n % 45};
  unit.customName = "Kai";
  // Slots 0 head, 1 body, 2 weapon, 3-5 accessories.
  static constexpr int kParts[6] = {1, 2, 3, 4, 4, 4};
  // Unit n draws items n * 6 to n * 6 + 5, so no two units share an item number. makeItem picks
  // the part from that number without regard to the slot, so part and code are overwritten
  // afterwards: slot 4 of unit 1 is item 10, made as part 3 and turned into part 4 with code
  // 40001.
  for (size_t slot = 0; slot < 6; ++slot) {
    unit.equipment[slot] = makeItem(n * 6 + static_cast<int>(slot));
    unit.equipment[slot].part = kParts[slot];
    unit.equipment[slot].itemCode = kParts[slot] * 10000 + 1;
  }
  return unit;
}

// A player state with a full roster, written to a scratch data directory.
class FullRoster {
 public:
  // The paths are set before the player state is fetched, so file access from then on uses the
  // assets and the scratch directory. Each list is cleared before it is filled, which fixes the
  // sizes at 32 units, 450 items and 31 quests whatever the state held before.
  FullRoster() {
    engine::Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
    engine::Files::instance().setWritablePath(dir_.path());
    UserData* user = UserData::getInstance();
    user->unitList.clear();
    for (int n = 0; n < kUnits; ++n) user->unitList.push_back(makeUnit(n));
    user->itemList.clear();
    for (int n = 0; n < kInventory; ++n) user->itemList.push_back(makeItem(n));
    user->questList.clear();
    for (int type = 1; type <= 25; ++type) user->questList.push_back(UserData::getNewQuestInfo(type));
    for (int type = 101; type <= 106; ++type) user->questList.push_back(UserData::getNewQuestInfo(type));
  }
  // The singletons go in the destructor body, and dir_ is destroyed only after it, so the scratch
  // directory still exists while they are torn down.
  ~FullRoster() {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    engine::Director::destroyInstance();
  }

 private:
  engine::testing::TempDir dir_;
};

// Everything of a save but the file write and its fsync.
void BM_SaveFullRoster(benchmark::State& state) {
  FullRoster roster;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<int32_t> values = encodeSaveContent(UserData::getInstance()->toSaveContent());
    const std::vector<char> file = encipherSaveContent(values);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFullRoster)->Unit(benchmark::kMicrosecond);

// Deciphering, the bounded read and applying it to the player state.
void BM_LoadFullRoster(benchmark::State& state) {
  FullRoster roster;
  // Built once outside the timed loop, so that only the reading side is measured.
  const std::vector<char> file = encipherSaveContent(encodeSaveContent(UserData::getInstance()->toSaveContent()));
  for (auto _ : state) {
    std::optional<std::vector<int32_t>> values = decipherSaveFile(file);
    std::optional<SaveContent> content = decodeSaveContent(*values);
    if (!content) {
      state.SkipWithError("the full roster did not read back");
      break;
    }
    // The content is moved from, so every pass has to decode a fresh one.
    UserData::getInstance()->applySaveContent(std::move(*content));
  }
  state.counters["units_loaded"] = static_cast<double>(UserData::getInstance()->unitList.size());
}
BENCHMARK(BM_LoadFullRoster)->Unit(benchmark::kMicrosecond);

// Both master-data files of the shipped assets, read and parsed.
void BM_ParseMasterData(benchmark::State& state) {
  engine::Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets"});
  DataManager* data = DataManager::getInstance();
  for (auto _ : state) {
    data->parseJsonData();
    benchmark::DoNotOptimize(data->stageInfos.size());
  }
  state.counters["stage_rows"] = static_cast<double>(data->stageInfos.size());
  state.counters["text_rows"] = static_cast<double>(data->localStrings.size());
  // Dropping the instance keeps the parsed tables from carrying over into a benchmark run later in
  // the same process.
  DataManager::destroyInstance();
}
BENCHMARK(BM_ParseMasterData)->Unit(benchmark::kMillisecond);

// 32 units of mixed classes, grades and levels, each wearing six items.
void BM_StatRecompute32(benchmark::State& state) {
  std::vector<engine::RefPtr<Unit>> units;
  for (int n = 0; n < kUnits; ++n) {
    const UnitDataInfo record = makeUnit(n);
    engine::RefPtr<Unit> unit = engine::create<Unit>();
    unit->classId = record.classId;
    unit->grade = record.grade;
    unit->level = record.level;
    unit->homeSide = unit->currentSide = 1;
    // Called once class, grade and level are in place, and before timing starts, so the loop below
    // measures the recompute alone.
    unit->setClassAttribute();
    for (size_t slot = 0; slot < 6; ++slot) {
      engine::RefPtr<Item> item = engine::create<Item>();
      item->initWithItemDataInfo(record.equipment[slot], false);
      unit->equipment[slot] = item;
    }
    units.push_back(unit);
  }
  for (auto _ : state) {
    // One iteration covers all 32 units and their 192 items, so the reported time is for the
    // roster, not for one unit.
    for (auto& unit : units) unit->setUnitBattleStat(false);
    benchmark::DoNotOptimize(units.front()->attack);
  }
  // Without this the vector would release its units at the end of the scope, after the director
  // had been destroyed.
  units.clear();
  engine::Director::destroyInstance();
}
BENCHMARK(BM_StatRecompute32)->Unit(benchmark::kMicrosecond);

}  // namespace
