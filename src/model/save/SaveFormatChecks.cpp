/*
 * Decides which decoded records stay and pulls stray numbers back into range. checkUnitRecord and
 * checkQuestRecord return false for a record the caller must drop, and otherwise mend it in place.
 * holdStoredPositions works on the whole content and goes from state to stage to wave, since the
 * stage limit depends on the held state and the wave limit on both.
 */
#include "model/save/SaveFormatChecks.h"

#include <algorithm>
#include <array>
#include <limits>

#include "model/data/StateMapTables.h"
#include "model/player/UserDataStageIndex.h"
#include "model/save/SaveFormat.h"
#include "model/units/UnitNumbers.h"

namespace {

// The part each equipment slot takes: head, body, weapon, three accessories.
constexpr std::array<int32_t, 6> kSlotParts = {1, 2, 3, 4, 4, 4};

constexpr int32_t kMaxItemPart = 4;
constexpr int32_t kMaxItemGrade = 10;
constexpr int32_t kMaxPlayerClass = 25;
constexpr int32_t kMaxUnitGrade = 5;
constexpr int32_t kMaxBuffType = 31;
constexpr int32_t kMaxConditionLife = 10;
constexpr int32_t kMaxLeague = 4;

bool inRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

bool isKnownItemGrade(const ItemDataInfo& item) { return inRange(item.grade, 1, kMaxItemGrade); }

bool isKnownQuestType(int32_t type) { return inRange(type, 1, 25) || inRange(type, 101, 106); }

}  // namespace

bool isKnownInventoryItem(const ItemDataInfo& item) {
  return inRange(item.part, 1, kMaxItemPart) && isKnownItemGrade(item);
}

bool checkUnitRecord(UnitDataInfo& unit) {
  // Level 99999999 is the highest that stays.
  if (!inRange(unit.level, 1, kDroppedUnitLevel - 1)) return false;
  if (!inRange(unit.classId, 1, kMaxPlayerClass)) return false;
  if (!inRange(unit.grade, 0, kMaxUnitGrade)) return false;
  for (size_t slot = 0; slot < unit.equipment.size(); ++slot) {
    const ItemDataInfo& item = unit.equipment[slot];
    // An empty slot has part 0, which matches no entry of kSlotParts, so it too ends as a default
    // record. The unit itself is kept when a piece of its equipment is taken off.
    if (item.part != kSlotParts[slot] || !isKnownItemGrade(item)) unit.equipment[slot] = ItemDataInfo{};
  }
  std::erase_if(unit.buffs, [](const BuffDataInfo& buff) { return !inRange(buff.buffType, 1, kMaxBuffType); });
  unit.conditionLife = std::clamp(unit.conditionLife, 0, kMaxConditionLife);
  return true;
}

bool checkQuestRecord(QuestDataInfo& quest) {
  if (!isKnownQuestType(quest.questType)) return false;
  quest.questLevel = std::max(quest.questLevel, 1);
  return true;
}

void holdStoredPositions(SaveContent& c) {
  c.currentState = std::clamp(c.currentState, 1, kDungeonState);
  // The clamp above keeps currentState - 1 from going below zero, and the dungeon does not use
  // this table: it has a single stage.
  const int32_t stages = c.currentState == kDungeonState ? 1 : kStateStageSlots[c.currentState - 1].slots;
  c.currentStage = std::clamp(c.currentStage, 1, stages);
  // A map stage ends at its last wave; the dungeon's wave is its floor, up to the top the board counts.
  const auto waves = StateMapTables::getStageCountByState(c.currentState);
  const int32_t lastWave =
      c.currentState == kDungeonState ? kTopDungeonFloor : waves[static_cast<size_t>(c.currentStage - 1)];
  c.currentWave = std::clamp(c.currentWave, 1, lastWave);
  c.lastDungeonCount = std::clamp(c.lastDungeonCount, 0, kTopDungeonFloor);
  c.arenaLeague = std::clamp(c.arenaLeague, 0, kMaxLeague);
  for (const UnitDataInfo& unit : c.unitList) {
    // With units 4 and 9 and a stored next id of 7, the result is 10; a stored 15 would stay.
    c.nextUnitId = std::max(c.nextUnitId, saturatedSum(unit.unitId, 1));
  }
}
