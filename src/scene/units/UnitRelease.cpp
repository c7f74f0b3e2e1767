// The answers of the detail panel's rebirth and release questions, and where the items a unit takes
// off go on this screen. Both answers pay, change the roster and save at once (game/units); the
// dialog's delayed close only plays its effect and shows the notice, so an interrupted close loses
// nothing.
#include "battle/BattleBoard.h"
#include "engine/base/WeakRef.h"
#include "game/units/Rebirth.h"
#include "game/units/Release.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/units/ScreenItemReturn.h"
#include "model/data/TextPlaces.h"

namespace {

constexpr int kPieces = 25;
const engine::Vec2 kPiecesFromCentre(80, -40);
constexpr float kRebirthStay = 2.5f;
constexpr float kReleaseStay = 1.0f;
constexpr float kNoticeSeconds = 2.0f;
const engine::Color3B kNoticeColour(255, 127, 0);
const engine::Color3B kInfoColour(107, 218, 255);

}  // namespace

void BattleScene::pop_rebirthCallback(engine::Ref*) {
  PopupLayer* dialog = dialogs.mainPopup.get();
  if (!dialog || !detailPanel) return;
  Unit* unit = detailPanel->detailUnit.get();
  if (!unit || game::rebirthRefusal(*unit) != game::Refusal::kNone) {
    removePop();
    return;
  }
  playClick();
  const bool effects = !dataManager->isLowEffect;
  if (effects) {
    dialog->rebirthUnit();
    const engine::Vec2 from = engine::Vec2(dataManager->designSize.width / 2, dataManager->designSize.height / 2) +
                              kPiecesFromCentre;
    for (int i = 0; i < kPieces; ++i) drawResourceObj(from, 2, 0.5f + 0.02f * static_cast<float>(i));
  }
  const std::string notice =
      fillTextPlaces(dataManager->getLocalStringData(10052), {unit->className, unit->customName});
  engine::WeakRef<BattleScene> self(this);
  dialog->removePopLayerToDelay(effects ? kRebirthStay : 0.f, [self, notice] {
    if (BattleScene* screen = self.get()) screen->showNotiPop(notice, kNoticeSeconds, kNoticeColour);
  });
  dialogs.mainPopup.forget();

  game::rebirthUnit(*userData, *unit);
  if (TapMenuObj* row = detailPanel->detailRow) {
    row->updateUnitInfo();
    row->updateLevelUpCost();
  }
  detailPanel->downTapCallback(detailPanel->inventoryTabButton);
  if (DetailPage* skills = detailPanel->skillPage()) skills->showUnit(unit);
  detailPanel->updateUnitStat();
  detailPanel->updateLevelUpcost();
}

void BattleScene::pop_dischargeCallback(engine::Ref*) {
  PopupLayer* dialog = dialogs.mainPopup.get();
  if (!dialog || !detailPanel) return;
  engine::RefPtr<Unit> unit(detailPanel->detailUnit.get());
  if (!unit) {
    removePop();
    return;
  }
  if (game::releaseRefusal(*userData, *unit) == game::Refusal::kInventoryFull) {
    showSimplePop(dataManager->getLocalStringData(10048), 0.5f, kInfoColour);
    return;
  }
  playClick();
  const bool effects = !dataManager->isLowEffect;
  if (effects) {
    dialog->disappearUnit();
    const engine::Vec2 from = engine::Vec2(dataManager->designSize.width / 2, dataManager->designSize.height / 2) +
                              kPiecesFromCentre;
    for (int i = 0; i < kPieces; ++i) drawResourceObj(from, 1, 0.01f * static_cast<float>(i));
  }
  const std::string notice =
      fillTextPlaces(dataManager->getLocalStringData(10051), {unit->className, unit->customName});
  engine::WeakRef<BattleScene> self(this);
  dialog->removePopLayerToDelay(effects ? kReleaseStay : 0.f, [self, notice] {
    if (BattleScene* screen = self.get()) screen->showNotiPop(notice, kNoticeSeconds, kNoticeColour);
  });
  dialogs.mainPopup.forget();

  TapMenuList* list = tabView.tabLists[0];
  if (TapMenuObj* row = detailPanel->detailRow; row && list) {
    engine::RefPtr<TapMenuObj> held(row);
    row->removeFromParent();
    list->menuObjList.eraseObject(row);
    list->sortMenuObjUnitList();
  }
  for (UnitFaceInfo* card : faceCards.unitCards.raw()) {
    if (card->cardUnit != unit.get()) continue;
    card->removeFromParent();
    faceCards.unitCards.eraseObject(card);
    updateUnitFaceInfo();
    break;
  }
  // The panel must not keep the row and unit it showed: both are gone.
  detailPanel->forgetShownUnit();
  showUnitDetailLayer(false);
  ScreenItemReturn items(*this);
  if (game::releaseUnit(*userData, *unit, board, items).itemsReturned > 0) {
    refreshMarks.itemTabDirty = true;
    detailPanel->registItemImageFromUnit(unit.get());
    if (DetailPage* inventory = detailPanel->inventoryPage()) inventory->unitStatsChanged();
  }
}

void BattleScene::returnItemToInventory(const Item* item) {
  ItemListLayer* page = detailPanel ? detailPanel->itemList() : nullptr;
  if (!page) {
    userData->itemList.push_back(UserData::getItemDataInfo(item));
    setInventoryChanged();
    return;
  }
  // The page re-sorts its icons into the stored inventory, so it must hold exactly the store's items
  // first, whatever changed the store since it was laid out.
  reloadShownInventoryPage();
  page->returnItemToInven(item, engine::Vec2(100, -5000), true, true);
}
