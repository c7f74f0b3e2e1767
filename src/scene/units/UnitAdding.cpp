// A new unit from a class card: the card and the class's orbs are paid, the unit joins the board
// (benched when eight are joined already), gets its row in the unit list and, in a stage battle,
// its face card; its record goes into the roster and the game is saved.
#include "battle/BattleBoard.h"
#include "engine/base/Create.h"
#include "engine/menus/MenuItemToggle.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "model/data/TextPlaces.h"

namespace {
constexpr int kClassCount = 25;
constexpr int kGradeCount = 6;
constexpr int kJoinLimit = 8;
const engine::Color3B kInfoColour(107, 218, 255);

bool isFreeStartingCard(int classId, int grade) { return (classId == 1 || classId == 2) && grade == 0; }
}  // namespace

bool BattleScene::canUseClassCard(int classId, int grade) const {
  if (classId < 1 || classId > kClassCount || grade < 0 || grade >= kGradeCount) return false;
  return isFreeStartingCard(classId, grade) ||
         userData->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] >= 1;
}

void BattleScene::useClassCard(int classId, int grade) {
  if (!canUseClassCard(classId, grade) || isFreeStartingCard(classId, grade)) return;
  userData->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] -= 1;
}

bool BattleScene::addNewUnit(int classId, int grade, const std::string& name, double price) {
  if (!board || !canUseClassCard(classId, grade) || userData->getOrbs() < price) return false;
  if (userData->unitList.size() >= static_cast<size_t>(TapMenuList::kMaxUnitRows)) return false;
  UnitDataInfo record = userData->getNewUnitDataInfo(classId, grade, name);
  const int joinedBefore = board->getJoinedUnitCount();
  record.isJoined = joinedBefore < kJoinLimit;
  Unit* unit = board->addJoinUnit(record, 1, sceneMode != kModeWorldMap, true);
  if (!unit) return false;
  userData->addOrbs(-price);
  useClassCard(classId, grade);

  if (TapMenuList* list = tabLists[0]) {
    if (auto* row = engine::create<TapMenuObj>()) {
      row->scene = this;
      row->ownerList = list;
      row->rowIndex = board->getUnitCount() - 1;
      row->showGlowEffect();
      row->addUnitInfo(unit);
      row->updateUnitInfo();
      row->updateLevelUpCost();
      row->updateHpInfo();
      if (joinedBefore >= kJoinLimit && row->joinToggle) row->joinToggle->setSelectedIndex(0);
      list->addChild(row, 100 - row->rowIndex);
      // The row goes before the open-slot row, which stays last.
      TapMenuObj* openSlot = list->getOpenSlotBtnByUnitList();
      if (openSlot) list->menuObjList.eraseObject(openSlot);
      list->menuObjList.pushBack(row);
      if (openSlot) list->menuObjList.pushBack(openSlot);
      list->sortMenuObjUnitList();
    }
  }
  if (sceneMode == kModeStageBattle && cardLayer) {
    if (auto* card = engine::create<UnitFaceInfo>()) {
      card->addUnitFaceInfo(unit);
      card->setAnchorPoint(engine::Vec2(0, 1));
      cardLayer->addChild(card, 2);
      unitCards.pushBack(card);
      updateUnitFaceInfo();
    }
  }
  userData->unitList.push_back(record);
  showSimplePop(fillTextPlaces(dataManager->getLocalStringData(10044), {unit->className, unit->customName}), 0.5f,
                kInfoColour);
  userData->rosterCount = static_cast<int32_t>(userData->unitList.size());
  userData->saveGame(1);
  return true;
}
