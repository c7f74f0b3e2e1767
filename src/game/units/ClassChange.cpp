#include "game/units/ClassChange.h"

#include <algorithm>

#include "battle/BattleBoard.h"
#include "game/units/ClassCards.h"
#include "model/items/Item.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

namespace {
constexpr size_t kWeaponSlot = 2;
}  // namespace

bool weaponBarredByClass(const Unit& unit, int classId) {
  if (!unit.equipment[kWeaponSlot]) return false;
  // The class table gives the weapon family through a plain unit of the class.
  auto* probe = new Unit();
  const bool barred = probe->init(classId, 1, 1, engine::Vec2(0, 0), 1, true) &&
                      unit.equipment[kWeaponSlot]->equipKind != probe->equipKind;
  probe->release();
  return barred;
}

Refusal classChangeRefusal(const UserData& user, const Unit& unit, int classId, int grade, double cost) {
  // The grade indexes the card table, so nothing outside it goes further.
  if (!isCardInTable(classId, grade)) return Refusal::kOutOfRange;
  if (user.getOrbs() < cost) return Refusal::kShortOfOrbs;
  if (classId == unit.classId && grade <= unit.grade) return Refusal::kNotAnUpgrade;
  if (!canUseClassCard(user, classId, grade)) return Refusal::kNoCard;
  if (weaponBarredByClass(unit, classId) && user.itemList.size() >= kInventoryCapacity) return Refusal::kInventoryFull;
  return Refusal::kNone;
}

ClassChangeResult changeClass(UserData& user, Unit& unit, int classId, int grade, double cost, ItemReturn& items,
                              BattleBoard* board, bool placeOnBoard) {
  ClassChangeResult result;
  result.refusal = classChangeRefusal(user, unit, classId, grade, cost);
  if (!result.done()) return result;
  // Held to the end: the panel and the board let go of the old fighter on the way.
  result.previous = &unit;
  result.weaponOff = weaponBarredByClass(unit, classId);
  user.addOrbs(-cost);
  useClassCard(user, classId, grade);
  unit.classId = classId;
  unit.grade = grade;
  if (result.weaponOff) {
    items.returnItem(*unit.equipment[kWeaponSlot]);
    unit.equipment[kWeaponSlot] = nullptr;
  }
  int32_t& classLevel = unit.classLevels[static_cast<size_t>(classId - 1)];
  classLevel = std::max(classLevel, 1);
  unit.classChangeCount += 1;
  user.saveCurrentUnit(&unit);

  if (board) {
    const engine::Vec2 point = unit.getPosition();
    // The old fighter leaves the board's counts in every mode, so that it never counts twice.
    board->dischargeUnit(&unit);
    result.fighter = board->addJoinUnit(user.getUnitInfoByUnitID(unit.unitId), 1, placeOnBoard, true);
    if (result.fighter) result.fighter->setPosition(point);
  }
  user.rosterCount = static_cast<int32_t>(user.unitList.size());
  user.saveGame(1);
  return result;
}

}  // namespace game
