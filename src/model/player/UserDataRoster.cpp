// The roster and inventory: stored records made, found, written back, removed and ordered.
#include <algorithm>

#include "model/items/Item.h"
#include "model/player/UserData.h"
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"

namespace {

// Equal to the cap in checkUnitConditionLife, so a new unit starts with full condition.
constexpr int32_t kNewConditionLife = 10;
constexpr int32_t kNewConditionTimer = 600;

}  // namespace

UnitDataInfo UserData::getNewUnitDataInfo(int classId, int grade, const std::string& name) {
  UnitDataInfo u;
  u.isAlive = true;
  u.isJoined = true;
  u.reservedFlag = false;
  u.classId = classId;
  u.grade = grade;
  u.level = 1;
  u.customName = name;
  // The id is used up even if the caller drops the record. The counter is part of the save
  // content, so ids stay unique across runs.
  u.unitId = nextUnitId++;
  u.conditionLife = kNewConditionLife;
  u.conditionTimer = kNewConditionTimer;
  // Every unit knows the first two classes besides its own.
  u.classLevels[0] = 1;
  u.classLevels[1] = 1;
  // Class ids count from 1: class 5 sets entry 4. An id outside the array leaves just the two
  // common classes known.
  if (classId >= 1 && classId <= static_cast<int>(u.classLevels.size())) u.classLevels[classId - 1] = 1;
  u.learnedSkills = {Unit::kBasicAttack};
  u.inheritedSkills = {Unit::kBasicAttack};
  u.activeSkills = {Unit::kBasicAttack};
  return u;
}

// The pointer refers to unitList's own storage. Adding, erasing or sorting records can invalidate
// it or make it point at another unit, so use it at once and do not keep it.
UnitDataInfo* UserData::findUnitRecord(int unitId) {
  auto it = std::find_if(unitList.begin(), unitList.end(),
                         [unitId](const UnitDataInfo& record) { return record.unitId == unitId; });
  return it == unitList.end() ? nullptr : &*it;
}

// sortIndex is not copied here; the display order reaches the record through
// savePosSortUnitFromMenuObjList.
void UserData::saveCurrentUnit(const Unit* unit) {
  if (!unit) return;
  UnitDataInfo* record = findUnitRecord(unit->unitId);
  if (!record) return;
  record->grade = unit->grade;
  record->isAlive = unit->isAlive;
  record->isJoined = unit->isJoined;
  record->reservedFlag = unit->reservedFlag;
  record->classId = unit->classId;
  record->level = unit->level;
  record->unitId = unit->unitId;
  record->customName = unit->customName;
  record->rebirthCount = unit->rebirthCount;
  record->classChangeCount = unit->classChangeCount;
  record->conditionLife = unit->conditionLife;
  record->conditionTimer = unit->conditionTimer;
  record->reviveCountdown = unit->reviveCountdown;
  record->bestDps = unit->bestDps;
  record->totalKills = unit->totalKills;
  record->exp = unit->exp;
  record->hp = unit->hp;
  record->bonusStats = unit->bonusStats;
  record->classLevels = unit->classLevels;
  record->classSkills = unit->classSkills;
  record->learnedSkills = unit->learnedSkills;
  record->inheritedSkills = unit->inheritedSkills;
  record->activeSkills = unit->activeSkills;
  record->passiveSkills = unit->passiveSkills;
  for (size_t slot = 0; slot < record->equipment.size(); ++slot) {
    // An empty slot yields the empty record, which overwrites whatever was stored there, so an
    // item taken off does not linger in the record. The unit needs at least as many slots as the
    // record.
    record->equipment[slot] = getItemDataInfo(unit->equipment[slot].get());
  }
  // Statuses that have ended only wait to be taken off: they are not carried into the record.
  record->buffs.clear();
  // The list was emptied above, so repeated saves do not pile up statuses. Only type and remaining
  // time are kept.
  for (const BuffObj* buff : unit->buffs) {
    if (buff && !buff->isRemoved) record->buffs.push_back(BuffDataInfo{buff->buffType, buff->remainTime});
  }
}

// Current hp, equipment, skills and statuses keep the values of the last full write, so a level
// gained mid-way does not store the rest of the unit's state.
void UserData::saveCurrentUnitLevelUp(const Unit* unit) {
  if (!unit) return;
  UnitDataInfo* record = findUnitRecord(unit->unitId);
  if (!record) return;
  record->level = unit->level;
  record->classLevels = unit->classLevels;
  record->bonusStats = unit->bonusStats;
  record->exp = unit->exp;
}

// Changes to the returned copy do not reach the roster. Compare its classId with kMissingUnitClass
// before using it, because the other fields of a missing record are just defaults.
UnitDataInfo UserData::getUnitInfoByUnitID(int unitId) const {
  for (const UnitDataInfo& record : unitList) {
    if (record.unitId == unitId) return record;
  }
  UnitDataInfo missing;
  missing.classId = kMissingUnitClass;
  return missing;
}

void UserData::removeUnitDataInfoAtUnitList(const Unit* unit) {
  if (!unit) return;
  auto it = std::find_if(unitList.begin(), unitList.end(),
                         [unit](const UnitDataInfo& record) { return record.unitId == unit->unitId; });
  if (it != unitList.end()) unitList.erase(it);
}

ItemDataInfo UserData::getItemDataInfo(const Item* item) {
  // Part 0 marks an empty record, so such an item is stored exactly like no item at all.
  if (!item || item->part == 0) return getEmptyItemDataInfo();
  ItemDataInfo record;
  record.isNew = item->isNew;
  record.itemCode = item->itemCode;
  record.part = item->part;
  record.equipKind = item->equipKind;
  record.grade = item->grade;
  record.reqLevel = item->reqLevel;
  record.hp = item->hp;
  record.attack = item->attack;
  record.defence = item->defence;
  record.critical = item->critical;
  record.speed = item->speed;
  record.passiveId = item->passiveId;
  return record;
}

void UserData::clearNewGetItemList() {
  // Touches the inventory only; items stored in a unit's equipment keep their flag.
  for (ItemDataInfo& item : itemList) item.isNew = false;
}

void UserData::savePosSortUnitFromMenuObjList(std::span<const Unit* const> rowUnits) {
  for (UnitDataInfo& record : unitList) {
    auto row = std::find_if(rowUnits.begin(), rowUnits.end(), [&record](const Unit* unit) {
      return unit && unit->unitId == record.unitId;
    });
    // A record without a shown row keeps its earlier index and still takes part in the sort.
    if (row != rowUnits.end()) record.sortIndex = (*row)->sortIndex;
  }
  // Stable, so records with equal indexes keep their relative order: A, B, C with indexes 2, 0, 2
  // become B, A, C.
  std::stable_sort(unitList.begin(), unitList.end(), sortUnitListBySortIndex);
}

bool UserData::sortUnitListBySortIndex(const UnitDataInfo& a, const UnitDataInfo& b) {
  // Must stay a strict comparison: with <=, equal indexes would each come before the other, which
  // the sort does not allow.
  return a.sortIndex < b.sortIndex;
}
