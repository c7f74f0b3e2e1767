/*
 * Works on one unit record in place, from the cheapest test to the finest. checkOpponentUnit gives
 * up at once on a bad class, grade or level, with the record still untouched; after that nothing
 * fails any more, and unknown ids and misfit items are only taken out.
 */
#include "arena/OpponentUnitCheck.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/items/ItemTable.h"
#include "model/save/SaveFormat.h"
#include "model/units/SkillTable.h"

namespace {

// The part each equipment slot takes: head, body, weapon, three accessories.
constexpr std::array<int32_t, 6> kSlotParts = {1, 2, 3, 4, 4, 4};
constexpr int32_t kMaxPlayerClass = 25;
constexpr int32_t kMaxUnitGrade = 5;
constexpr int32_t kMaxItemGrade = 10;
constexpr int32_t kFirstPassive = 73001;
constexpr int32_t kLastPassive = 73045;

bool inRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

bool isKnownPassive(int32_t id) { return inRange(id, kFirstPassive, kLastPassive); }
bool isKnownSkill(int32_t id) { return findSkillRow(id) != nullptr; }

bool fitsSlot(const ItemDataInfo& item, size_t slot) {
  // The row is looked up by the last three digits of the code, so 12034 asks for row 34. A
  // negative code must fail first, as its remainder would be negative too. A passiveId of 0 means
  // the item has none.
  return item.part == kSlotParts[slot] && inRange(item.grade, 1, kMaxItemGrade) && item.itemCode >= 0 &&
         item.reqLevel >= 0 && findItemGenRow(item.part, item.itemCode % 1000) != nullptr &&
         (item.passiveId == 0 || isKnownPassive(item.passiveId));
}

template <class Known>
void keepKnown(std::vector<int32_t>& ids, Known known) {
  std::erase_if(ids, [&](int32_t id) { return !known(id); });
}

}  // namespace

bool checkOpponentUnit(UnitDataInfo& unit) {
  if (!inRange(unit.classId, 1, kMaxPlayerClass)) return false;
  if (!inRange(unit.grade, 0, kMaxUnitGrade)) return false;
  // kDroppedUnitLevel itself is already out of range.
  if (!inRange(unit.level, 1, kDroppedUnitLevel - 1)) return false;
  for (auto* skills : {&unit.classSkills, &unit.learnedSkills, &unit.inheritedSkills, &unit.activeSkills}) {
    keepKnown(*skills, isKnownSkill);
  }
  keepKnown(unit.passiveSkills, isKnownPassive);
  for (size_t slot = 0; slot < unit.equipment.size(); ++slot) {
    // The slot number also indexes kSlotParts, so equipment may hold at most six entries.
    if (!fitsSlot(unit.equipment[slot], slot)) unit.equipment[slot] = ItemDataInfo{};
  }
  return true;
}
