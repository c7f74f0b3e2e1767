// The main screen's side of the unit detail panel: building it, sliding it up over the tab view and
// back down.
#include "arena/ArenaScene.h"
#include "engine/actions/Actions.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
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
  panel->setPosition(dataManager->designSize.width / 2, UnitDetailLayer::kParkedY);
  addChild(panel, kDetailPanelDepth);
  detailPanel = panel;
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
    if (DetailPage* inventory = panel->inventoryPage()) {
      if (inventoryDirty) inventoryDirty = false;
      inventory->unitStatsChanged();
    }
    panel->setPosition(w / 2, UnitDetailLayer::kParkedY);
    panel->runAction(engine::Sequence::create({engine::MoveTo::create(kOpenTime, {w / 2, h + kOpenOvershoot}),
                                               engine::MoveTo::create(kOpenSettleTime, {w / 2, h})}));
    if (currentList) currentList->inputLocked = true;
    panel->isOpen = true;
    panel->updateUnitExp();
    panel->downTapCallback(panel->inventoryTabButton);
    return;
  }
  for (DetailPage* page : {panel->inventoryPage(), panel->skillPage()}) {
    if (page) page->setPositionY(page->restPosition.y);
  }
  panel->setPosition(w / 2, h);
  TapMenuList* list = currentList;
  // An opponent's unit shown over the lobby gives the lobby back once the panel is down.
  const bool lobbyUnit = panel->readOnly && arenaLobby;
  panel->runAction(engine::Sequence::create({engine::MoveTo::create(kCloseTime, {w / 2, UnitDetailLayer::kParkedY}),
                                             engine::CallFunc::create([this, list, lobbyUnit] {
                                               if (list) list->inputLocked = false;
                                               if (!lobbyUnit) return;
                                               tabViewOpen = false;
                                               if (arenaLobby) arenaLobby->coveredByPanel = false;
                                             })}));
  saveAllUnitsData();
  panel->isOpen = false;
}
