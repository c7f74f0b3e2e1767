// Currencies, the free box count, the day stamps, map progress, boss levels and condition.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/util/Clock.h"
#include "model/units/UnitNumbers.h"
#include "model/player/UserData.h"
#include "model/player/UserDataStageIndex.h"

namespace {

// Where a boss or mine class keeps its level: table and entry of subBossLevels.
struct SubBossSlot {
  int32_t classId;
  int table;
  int entry;
};

// Classes 88 and 94 share table 1, entry 1, so a level gained by one shows for the other. Table
// and entry index subBossLevels unchecked and must stay below 2 and 10.
constexpr std::array<SubBossSlot, 6> kSubBossSlots = {{
    {87, 1, 0}, {88, 1, 1}, {94, 1, 1}, {89, 1, 2}, {90, 1, 3}, {93, 0, 0},
}};

const SubBossSlot* findSubBossSlot(int classId) {
  auto it = std::find_if(kSubBossSlots.begin(), kSubBossSlots.end(),
                         [classId](const SubBossSlot& slot) { return slot.classId == classId; });
  return it == kSubBossSlots.end() ? nullptr : &*it;
}

// Amounts added to a currency are first taken in single precision and rounded down.
double creditedAmount(double amount) { return std::floor(static_cast<float>(amount)); }

constexpr int64_t kConditionStepSeconds = 600;
constexpr int32_t kMaxConditionLife = 10;

}  // namespace

// The floor goes toward minus infinity: 0.9 adds nothing, while -2.5 takes 3. Above 16777216
// single precision skips whole numbers, so an amount of 16777217 credits 16777216.
void UserData::addGold(double amount) { setGold(getGold() + creditedAmount(amount)); }
void UserData::addOrbs(double amount) { setOrbs(getOrbs() + creditedAmount(amount)); }
void UserData::addCrystal(double amount) { setCrystal(getCrystal() + creditedAmount(amount)); }

int UserData::getLastDungeonCount() const {
  // The guard holds doubles, which represent each 32-bit integer exactly, so the floor count comes
  // back unchanged.
  return static_cast<int>(currencyGuard.get(CurrencyGuard::Slot::DungeonCount));
}

void UserData::setLastDungeonCount(int n) { currencyGuard.set(CurrencyGuard::Slot::DungeonCount, n); }

int64_t UserData::getChargeLastDate() const {
  // Zero or less means no processed day. kTimeBase is 64-bit, so the sum cannot overflow: a stored
  // 86400 gives 1470086400.
  return chargeLastDate <= 0 ? kNoChargeDate : chargeLastDate + kTimeBase;
}

void UserData::setChargeLastDate(const std::tm* day) {
  if (!day) return;
  std::tm midnight = *day;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 0;
  // When the local time cannot be converted, the previously processed day stays in place.
  if (auto moment = engine::Clock::fromLocal(midnight)) {
    chargeLastDate = saturateToInt32(static_cast<double>(*moment - kTimeBase));
  }
}

void UserData::saveChargeLastTime() {
  lastLocalTime = engine::Clock::now();
  // Only the stored stamp includes the server offset; lastLocalTime stays the raw device clock.
  chargeLastTime = saturateToInt32(static_cast<double>(lastLocalTime + serverTimeOffset - kTimeBase));
}

int64_t UserData::getCurrentLocaltime() {
  lastLocalTime = engine::Clock::now();
  return lastLocalTime;
}

int UserData::getMapStageIndex(int state, int stage) const {
  // One past the last slot, which getMapClearValue turns into -99.
  if (state > kLastMapState) return kStageSlotCount;
  const int first = state < 2 ? 0 : kStateStageSlots[state - 1].firstIndex;
  // Stages count from 1, so state 1, stage 5 gives 0 + 5 - 1 = 4. The sum is done in double so
  // that an extreme stage saturates instead of overflowing.
  return saturateToInt32(static_cast<double>(first) + stage - 1);
}

int UserData::getMapClearValue(int state, int stage) const {
  const int index = getMapStageIndex(state, stage);
  // A stage 0 or below would point before the first slot.
  if (index < 0 || index >= kStageSlotCount) return -99;
  return stageClearWaves[index];
}

int UserData::clearLastStage() const {
  // Locked (-1) and open but uncleared (0) stages both match. Without a match the distance to the
  // end is the array size.
  auto it = std::find_if(stageClearWaves.begin(), stageClearWaves.end(), [](int32_t waves) { return waves < 1; });
  return static_cast<int>(it - stageClearWaves.begin());
}

int UserData::getSubBossLevel(int classId) const {
  const SubBossSlot* slot = findSubBossSlot(classId);
  return slot ? subBossLevels[slot->table][slot->entry] : 0;
}

void UserData::setSubBossLevel(int classId) {
  // addSubBossLevel finds its slot through this code, so the class must be set before a level is
  // added.
  currentSubBossCode = classId;
  if (const SubBossSlot* slot = findSubBossSlot(classId)) currentSubBossLevel = subBossLevels[slot->table][slot->entry];
}

void UserData::addSubBossLevel(int n) {
  if (const SubBossSlot* slot = findSubBossSlot(currentSubBossCode)) {
    int32_t& level = subBossLevels[slot->table][slot->entry];
    level = saturatedSum(level, n);
  }
}

void UserData::checkUnitConditionLife(int64_t now) {
  // Both sides count from kTimeBase, so this is the plain number of seconds between the two
  // moments.
  const int64_t difference = (now - kTimeBase) - chargeLastTime;
  const int64_t steps = std::llabs(difference) / kConditionStepSeconds;
  if (steps < 1) return;
  for (UnitDataInfo& record : unitList) {
    // A gap of 1500 s gives 2 steps, and a unit at 9 ends at 10. The sum is 64-bit, so a huge gap
    // cannot overflow before the cap.
    record.conditionLife = static_cast<int32_t>(std::min<int64_t>(record.conditionLife + steps, kMaxConditionLife));
  }
  // Only whole steps are used up: of 1500 s, 1200 move the stamp and 300 remain for the next call.
  // A gap of -700 s also grants one step and moves the stamp back by 600.
  const int64_t granted = steps * kConditionStepSeconds;
  chargeLastTime = saturateToInt32(static_cast<double>(chargeLastTime + (difference > 0 ? granted : -granted)));
}
