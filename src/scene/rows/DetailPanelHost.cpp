// The main screen's side of the unit detail panel: building it, sliding it up over the tab view and
// back down.
#include "arena/ArenaScene.h"
#include "engine/actions/Actions.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "menus/records/RecordListLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/data/DataManager.h"
#include "scene/BattleScene.h"

namespace {

constexpr int kDetailPanelDepth = 100;
constexpr float kOpenTime = 0.5f;
constexpr float kOpenSettleTime = 0.05f;
constexpr float kOpenOvershoot = 20.f;
constexpr float kCloseTime = 0.35f;

}  // namespace

void BattleScene::buildDetailPanel() {
  auto* panel = engine::create<UnitDetailLayer>();
  if (!panel) return;
  panel->hostScene = this;
  if (auto* records = dynamic_cast<RecordListLayer*>(panel->recordPage())) records->hostScene = this;
  // The panel's class page merges cards through the screen's second dialog slot.
  if (ClassChangeLayer* page = panel->classChangePage()) page->hostScene = this;
  panel->setPosition(dataManager->designSize.width / 2, UnitDetailLayer::kParkedY);
  addChild(panel, kDetailPanelDepth);
  detailPanel = panel;
  if (ItemListLayer* inventory = panel->itemList()) inventory->reloadItemPosition();
}

void BattleScene::reloadShownInventoryPage() {
  ItemListLayer* inventory = detailPanel ? detailPanel->itemList() : nullptr;
  if (!inventory) return;
  inventory->reloadItemPosition();
  refreshMarks.inventoryDirty = false;
}

bool BattleScene::isDetailPanelOpen() const { return detailPanel && detailPanel->isOpen; }

void BattleScene::openUnitDetail(TapMenuObj* row) {
  if (!detailPanel) return;
  detailPanel->updateUnitStatus(row);
  showUnitDetailLayer(true);
}

void BattleScene::showUnitDetailLayer(bool open) {
  if (!detailPanel) return;
  UnitDetailLayer* panel = detailPanel;
  panel->stopAllActions();
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  if (open) {
    if (refreshMarks.inventoryDirty) reloadShownInventoryPage();
    if (DetailPage* inventory = panel->inventoryPage()) inventory->unitStatsChanged();
    panel->setPosition(w / 2, UnitDetailLayer::kParkedY);
    panel->runAction(engine::Sequence::create({engine::MoveTo::create(kOpenTime, {w / 2, h + kOpenOvershoot}),
                                               engine::MoveTo::create(kOpenSettleTime, {w / 2, h})}));
    if (tabView.currentList) tabView.currentList->inputLocked = true;
    panel->isOpen = true;
    panel->updateUnitExp();
    panel->downTapCallback(panel->inventoryTabButton);
    return;
  }
  // A drag cut short by the close must not leave its item nowhere when the units are saved below.
  panel->returnMovingItem();
  for (DetailPage* page : {panel->inventoryPage(), panel->skillPage()}) {
    if (page) page->setPositionY(page->restPosition.y);
  }
  panel->setPosition(w / 2, h);
  TapMenuList* list = tabView.currentList;
  // An opponent's unit shown over the lobby gives the lobby back once the panel is down.
  const bool lobbyUnit = panel->readOnly && arenaLobby;
  panel->runAction(engine::Sequence::create({engine::MoveTo::create(kCloseTime, {w / 2, UnitDetailLayer::kParkedY}),
                                             engine::CallFunc::create([this, list, lobbyUnit] {
                                               if (list) list->inputLocked = false;
                                               if (!lobbyUnit) return;
                                               tabView.tabViewOpen = false;
                                               if (arenaLobby) arenaLobby->coveredByPanel = false;
                                             })}));
  saveAllUnitsData();
  panel->isOpen = false;
}
