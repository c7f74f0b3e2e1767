// The units list's order: the layout after an add or a discharge, the swaps while a row is dragged
// by its move button, and the drop that makes the shown order the stored roster order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "menus/RowParts.h"
#include "menus/TabListScreen.h"
#include "menus/TapMenuList.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace {

// Lays the unit rows out in slots 96 apart, downwards from 70 below the top of the design area,
// and keeps row position, rowIndex and the unit's sortIndex in step. The full layout numbers the
// rows in list order. While a row is held, swaps change rowIndex and the displaced row's position
// but leave the list and sortIndex alone. The drop then sorts the list by height, renumbers
// everything and passes the result to userData. These steps do nothing unless listMode is 0.
constexpr float kUnitRowHeight = 96;
constexpr float kUnitsTopMargin = 70;
constexpr float kSwapDistance = 50;
constexpr float kDropSlide = 0.05f;

// The rows in height order, higher first (ties keep their list order); the open-slot row stays last
// wherever a held row was dropped, as it is always laid out after the unit rows.
std::vector<TapMenuObj*> byHeight(const engine::RefVector<TapMenuObj>& rows) {
  std::vector<TapMenuObj*> sorted = rows.raw();
  std::stable_sort(sorted.begin(), sorted.end(), TapMenuList::sortTapMenuObjByPos);
  std::stable_partition(sorted.begin(), sorted.end(), [](const TapMenuObj* row) { return row->rowUnit != nullptr; });
  return sorted;
}

// The order must name every row of the list, since a row left out of it drops out of the list.
void setOrder(engine::RefVector<TapMenuObj>& list, const std::vector<TapMenuObj*>& order) {
  engine::RefVector<TapMenuObj> sorted;
  for (TapMenuObj* row : order) sorted.pushBack(row);
  list = sorted;
}

}  // namespace

// The open slot is recognised by its missing unit; null when another list is open or there is no
// such row.
TapMenuObj* TapMenuList::getOpenSlotBtnByUnitList() const {
  if (listMode != 0) return nullptr;
  for (TapMenuObj* row : menuObjList.raw()) {
    if (!row->rowUnit) return row;
  }
  return nullptr;
}

void TapMenuList::sortMenuObjUnitList() {
  if (listMode != 0) return;
  const float top = dataManager->designSize.height - kUnitsTopMargin;
  // Counts unit rows alone, so an open slot met midway leaves no gap. The row with k = 2 stands
  // 192 below the first.
  int k = 0;
  TapMenuObj* openSlot = nullptr;
  for (TapMenuObj* row : menuObjList.raw()) {
    if (!row->rowUnit) {
      openSlot = row;
      continue;
    }
    row->setPosition(0, top - static_cast<float>(k) * kUnitRowHeight);
    row->rowUnit->sortIndex = k;
    row->rowIndex = k;
    // Upper rows draw over lower ones and the open slot behind them all: five units get 99 to 95,
    // the slot 85.
    row->setLocalZOrder(99 - k);
    ++k;
  }
  const bool full = k >= kMaxUnitRows;
  rowCount = k;
  if (openSlot) {
    rows::setActionLook(openSlot->mainButton, openSlot->mainIcon, openSlot->mainCaption, !full);
    openSlot->rowIndex = k;
    openSlot->setPosition(0, top - static_cast<float>(k) * kUnitRowHeight);
    openSlot->setLocalZOrder(90 - rowCount);
  }
  // Sorted after the positions are set, so the list keeps the order just laid out, with the open
  // slot moved to its end.
  setOrder(menuObjList, byHeight(menuObjList));
  reloadTapMenuListForMaxHeight();
  if (scene) scene->reloadGlobalSkillIconList();
}

void TapMenuList::sortMenuObjUnitListByMovingObj() {
  if (listMode != 0 || !heldRow) return;
  const float top = dataManager->designSize.height - kUnitsTopMargin;
  for (TapMenuObj* row : menuObjList.raw()) {
    if (row == heldRow || !row->rowUnit) continue;
    // A held row dragged 60 down from its slot is 36 from the next row, so the two trade indices.
    // The other row moves into the slot left behind, while the held row keeps its dragged
    // position.
    if (std::fabs(row->getPositionY() - heldRow->getPositionY()) >= kSwapDistance) continue;
    const int oldIndex = heldRow->rowIndex;
    heldRow->rowIndex = row->rowIndex;
    row->rowIndex = oldIndex;
    row->setPosition(0, top - static_cast<float>(oldIndex) * kUnitRowHeight);
    row->setLocalZOrder(100 - oldIndex);
    return;
  }
}

void TapMenuList::sortMenuObjUnitListByPos() {
  if (listMode != 0) return;
  const float top = dataManager->designSize.height - kUnitsTopMargin;
  // Sorted before the slides start, because MoveTo changes the heights over the following frames.
  setOrder(menuObjList, byHeight(menuObjList));
  int k = 0;
  TapMenuObj* openSlot = nullptr;
  for (TapMenuObj* row : menuObjList.raw()) {
    if (!row->rowUnit) {
      openSlot = row;
      continue;
    }
    // Ends a slide still running from an earlier drop, which would pull against the new one.
    row->stopAllActions();
    row->runAction(engine::MoveTo::create(kDropSlide, engine::Vec2(0, top - static_cast<float>(k) * kUnitRowHeight)));
    row->rowUnit->sortIndex = k;
    row->rowIndex = k;
    row->setLocalZOrder(99 - k);
    ++k;
  }
  if (openSlot) {
    openSlot->setPosition(0, top - static_cast<float>(k) * kUnitRowHeight);
    openSlot->setLocalZOrder(90 - rowCount);
  }
  if (scene) scene->updateUnitFaceInfo();
  std::vector<const Unit*> shown;
  // The open-slot row adds a null entry, at the end because byHeight put it there.
  for (TapMenuObj* row : menuObjList.raw()) shown.push_back(row->rowUnit);
  userData->savePosSortUnitFromMenuObjList(shown);
}
