// The class change of the detail panel's unit: the class's orbs and one card paid, a weapon the new
// class cannot wield sent back to the inventory, and the unit rebuilt on the board from its record
// under the new class, with its row, the panel and its face card following the new fighter. Paid,
// changed and saved at once.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/base/RefPtr.h"
#include "model/items/Item.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "model/data/TextPlaces.h"

namespace {
constexpr int kClassCount = 25;
constexpr int kGradeCount = 6;
constexpr size_t kWeaponSlot = 2;
constexpr float kToastSeconds = 2.0f;
const engine::Color3B kToastColour(255, 127, 0);
}  // namespace

bool BattleScene::weaponBarredByClass(const Unit* unit, int classId) {
  if (!unit || !unit->equipment[kWeaponSlot]) return false;
  // The class table gives the weapon family through a plain unit of the class.
  auto* probe = new Unit();
  const bool barred = probe->init(classId, 1, 1, engine::Vec2(0, 0), 1, true) &&
                      unit->equipment[kWeaponSlot]->equipKind != probe->equipKind;
  probe->release();
  return barred;
}

int BattleScene::classChangeRefusal(const Unit* unit, int classId, int grade, double cost) const {
  // The grade indexes the card table, so nothing outside it goes further.
  if (!unit || classId < 1 || classId > kClassCount || grade < 0 || grade >= kGradeCount) return kSilentRefusal;
  if (userData->getOrbs() < cost) return 10090;
  if (classId == unit->classId && grade <= unit->grade) return 10079;
  if (!canUseClassCard(classId, grade)) return kSilentRefusal;
  // A weapon that must come off needs a free place among the 450 the inventory holds.
  if (weaponBarredByClass(unit, classId) && userData->itemList.size() >= kInventoryCapacity) return 10048;
  return 0;
}

Unit* BattleScene::changeUnitClass(Unit* unit, TapMenuObj* row, int classId, int grade, double cost) {
  if (classChangeRefusal(unit, classId, grade, cost) != 0) return nullptr;
  // Held to the end: the panel and the board let go of the old fighter on the way.
  engine::RefPtr<Unit> old(unit);
  const bool weaponOff = weaponBarredByClass(unit, classId);
  userData->addOrbs(-cost);
  useClassCard(classId, grade);
  unit->classId = classId;
  unit->grade = grade;
  if (weaponOff) {
    returnItemToInventory(unit->equipment[kWeaponSlot].get());
    unit->equipment[kWeaponSlot] = nullptr;
    itemTabDirty = true;
  }
  int32_t& classLevel = unit->classLevels[static_cast<size_t>(classId - 1)];
  classLevel = std::max(classLevel, 1);
  unit->classChangeCount += 1;
  userData->saveCurrentUnit(unit);

  Unit* fighter = nullptr;
  if (board) {
    const engine::Vec2 point = unit->getPosition();
    const int unitId = unit->unitId;
    UnitFaceInfo* card = nullptr;
    for (UnitFaceInfo* shown : unitCards.raw()) {
      if (shown->cardUnit != unit) continue;
      card = shown;
      break;
    }
    // The old fighter leaves the board's counts in every mode, so that it never counts twice.
    board->dischargeUnit(unit);
    if (detailPanel && detailPanel->detailUnit.get() == unit) detailPanel->detailUnit = nullptr;
    fighter = board->addJoinUnit(userData->getUnitInfoByUnitID(unitId), 1, sceneMode == kModeStageBattle, true);
    if (fighter) {
      fighter->setPosition(point);
      if (row) {
        row->rowUnit = fighter;
        row->updateUnitInfo();
        row->updateLevelUpCost();
        if (detailPanel) detailPanel->updateUnitStatus(row);
      } else if (detailPanel) {
        detailPanel->updateUnitStatusFromUnit(fighter);
      }
      if (card) {
        card->cardUnit = fighter;
        card->updateUnitFace();
        updateUnitFaceInfo();
      }
      showNotiPop(fillTextPlaces(dataManager->getLocalStringData(10061), {fighter->customName, fighter->className}),
                  kToastSeconds, kToastColour);
    }
  }
  if (detailPanel) {
    if (DetailPage* inventory = detailPanel->inventoryPage(); inventory && weaponOff) inventory->unitStatsChanged();
  }
  userData->rosterCount = static_cast<int32_t>(userData->unitList.size());
  userData->saveGame(1);
  return fighter;
}
