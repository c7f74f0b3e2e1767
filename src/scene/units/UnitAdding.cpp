// A new unit from a class card on this screen: the unit made (game/units), then its row in the unit
// list (its join switch off when it starts benched), in a stage battle its face card, and the notice.
#include "battle/BattleBoard.h"
#include "engine/base/Create.h"
#include "engine/menus/MenuItemToggle.h"
#include "game/units/NewUnit.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "model/data/TextPlaces.h"

namespace {
const engine::Color3B kInfoColour(107, 218, 255);
}  // namespace

bool BattleScene::addNewUnit(int classId, int grade, const std::string& name, double price) {
  if (!board) return false;
  const game::NewUnitResult added =
      game::addNewUnit(*userData, *board, classId, grade, name, price, sceneMode != kModeWorldMap);
  if (!added.done()) return false;
  showNewUnit(added);
  return true;
}

void BattleScene::showNewUnit(const game::NewUnitResult& added) {
  Unit* unit = added.unit;
  if (!unit) return;
  if (TapMenuList* list = tabView.tabLists[0]) {
    if (auto* row = engine::create<TapMenuObj>()) {
      row->scene = this;
      row->ownerList = list;
      row->rowIndex = board->getUnitCount() - 1;
      row->showGlowEffect();
      row->addUnitInfo(unit);
      row->updateUnitInfo();
      row->updateLevelUpCost();
      row->updateHpInfo();
      if (added.benched && row->joinToggle) row->joinToggle->setSelectedIndex(0);
      list->addChild(row, 100 - row->rowIndex);
      // The row goes before the open-slot row, which stays last.
      TapMenuObj* openSlot = list->getOpenSlotBtnByUnitList();
      if (openSlot) list->menuObjList.eraseObject(openSlot);
      list->menuObjList.pushBack(row);
      if (openSlot) list->menuObjList.pushBack(openSlot);
      list->sortMenuObjUnitList();
    }
  }
  if (sceneMode == kModeStageBattle && faceCards.cardLayer) {
    if (auto* card = engine::create<UnitFaceInfo>()) {
      card->addUnitFaceInfo(unit);
      card->setAnchorPoint(engine::Vec2(0, 1));
      faceCards.cardLayer->addChild(card, 2);
      faceCards.unitCards.pushBack(card);
      updateUnitFaceInfo();
    }
  }
  showSimplePop(fillTextPlaces(dataManager->getLocalStringData(10044), {unit->className, unit->customName}), 0.5f,
                kInfoColour);
}
