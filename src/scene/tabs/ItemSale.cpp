// Selling items on the items tab: the sale switch, select-all, the grade toggles, sorting, the total,
// the sell question and the payment.
#include "engine/audio/Audio.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/text/Label.h"
#include "game/shop/ItemSale.h"
#include "menus/ItemInfoLayer.h"
#include "menus/TapMenuList.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"

namespace {

constexpr const char* kRingSound = "sound/se_ring.wav";
constexpr float kGridShift = -100;  // the grid moves down to make room for the grade panel
constexpr int kSellQuestion = 10025;
constexpr int kFlyingOrbs = 25;
constexpr int kOrbsKind = 1;
// The exchange dialog shows the orbs the sale pays.
constexpr int kExchangeOrbs = 1;

}  // namespace

// Brings the list and the grade panel in line with itemSellMode, so callers set the mode first and
// then call this. Mode 0 puts the panel away and drops the selection, while modes 1 and 2 show the
// panel and leave the selection alone.
void BattleScene::showItemGradeSelectMenu() {
  if (itemInfoBoxes.touchedItemBox) itemInfoBoxes.touchedItemBox->updateItemInfo(nullptr, engine::Vec2(kParkedX, 0));
  TapMenuList* items = tabView.tabLists[1];
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  // The scroll limit shrinks as the screen gets taller: a design height of 1000 gives 3200 - 1000
  // + 290 = 2490, or 2590 in sale mode.
  const float bound = (3200.f - h) + 290.f;
  if (itemSale.itemSellMode == 0) {
    if (items) {
      items->maxScroll = static_cast<int>(bound);
      if (items->itemGrid) items->itemGrid->setPositionY(0);
    }
    if (itemSale.gradeSelectPanel) itemSale.gradeSelectPanel->setPositionX(kParkedX);
    // The toggles go back to off together with the selection, so the panel shows no grade as
    // chosen when it next comes in.
    for (engine::MenuItemToggle* toggle : itemSale.gradeToggles) {
      if (toggle) toggle->setSelectedIndex(0);
    }
    if (items) items->allSelectItemsAction(false);
    return;
  }
  if (items) {
    // The extra 100 matches the distance of kGridShift, so the end of the lowered grid can still
    // be scrolled to.
    items->maxScroll = static_cast<int>(bound + 100.f);
    if (items->itemGrid) items->itemGrid->setPositionY(kGridShift);
  }
  if (itemSale.gradeSelectPanel) itemSale.gradeSelectPanel->setPositionX(w / 2);
}

void BattleScene::itemSelectToggleCallback(engine::Ref*) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  // Modes 1 and 2 both go to 0, so this switch also ends a select-all.
  itemSale.itemSellMode = itemSale.itemSellMode == 0 ? 1 : 0;
  if (itemSale.sellSelectToggle) itemSale.sellSelectToggle->setSelectedIndex(itemSale.itemSellMode == 0 ? 0 : 1);
  showItemGradeSelectMenu();
}

void BattleScene::itemSelectAllCallback(engine::Ref*) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  TapMenuList* items = tabView.tabLists[1];
  // From mode 0 or 1 everything gets selected. A second press goes to mode 0, not back to 1, and
  // the call at the end then clears the selection and the grade toggles.
  if (itemSale.itemSellMode != 2) {
    if (itemSale.sellSelectToggle) itemSale.sellSelectToggle->setSelectedIndex(1);
    itemSale.itemSellMode = 2;
    for (engine::MenuItemToggle* toggle : itemSale.gradeToggles) {
      if (toggle) toggle->setSelectedIndex(1);
    }
    if (items) items->allSelectItemsAction(true);
  } else {
    if (itemSale.sellSelectToggle) itemSale.sellSelectToggle->setSelectedIndex(0);
    itemSale.itemSellMode = 0;
  }
  showItemGradeSelectMenu();
}

void BattleScene::itemGradeSelectToggleCallback(engine::Ref* sender) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
  TapMenuList* items = tabView.tabLists[1];
  if (!toggle || !items) return;
  // Tags count from 0 and the list's grades from 1: tag 0 asks for grade 1, and the accessories'
  // tag 10 asks for 11. Index 1 is the toggle's on state.
  items->selectItemByGrade(toggle->getTag() + 1, toggle->getSelectedIndex() == 1);
}

void BattleScene::itemSortCallback(engine::Ref*) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  if (itemSale.sellSelectToggle) itemSale.sellSelectToggle->setSelectedIndex(0);
  // Sorting leaves sale mode first, so the selection is cleared before the icons are rearranged.
  itemSale.itemSellMode = 0;
  showItemGradeSelectMenu();
  if (TapMenuList* items = tabView.tabLists[1]) items->sortItemIconProcess();
}

void BattleScene::sumSellItemPrice() {
  TapMenuList* items = tabView.tabLists[1];
  // Without an items list the total is 0, and itemSellCallback() then asks no question.
  itemSale.saleTotal = items ? game::itemSaleTotal(items->selectedItems.raw()) : 0;
  if (itemSale.saleTotalLabel) itemSale.saleTotalLabel->setString(DataManager::convertNumber(itemSale.saleTotal));
}

void BattleScene::itemSellCallback(engine::Ref*) {
  if (itemSale.saleTotal <= 0) return;
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  if (itemInfoBoxes.touchedItemBox) itemInfoBoxes.touchedItemBox->updateItemInfo(nullptr, engine::Vec2(kParkedX, 0));
  // The sell question uses the main slot, so a dialog already there is closed first.
  removePop();
  showMainPopup(PopupLayer::showExchangePop(
      kExchangeOrbs, screen::text(kSellQuestion), itemSale.saleTotal, [this](engine::Ref* s) { pop_sellItemCallback(s); },
      [this](engine::Ref* s) { pop_cancelCallback(s); }));
}

void BattleScene::pop_sellItemCallback(engine::Ref*) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kRingSound);
  // The total is recomputed from the selection, so that the orbs always match what leaves the grid.
  sumSellItemPrice();
  TapMenuList* items = tabView.tabLists[1];
  // The sale reads the selection before sellItemIconProcess() works on the grid; the other order
  // could leave nothing to sell. Without a list an empty selection is passed.
  game::sellItems(*userData, items ? items->selectedItems.raw() : std::vector<Item*>());
  // Until the total is summed again, another press of the sell button stops at its check for a
  // total above zero.
  itemSale.saleTotal = 0;
  if (items) items->sellItemIconProcess();
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  for (int i = 0; i < kFlyingOrbs; ++i) {
    // The last argument grows by 0.01 per orb, from 0 to 0.24, so that the orbs do not all start
    // with the same value.
    drawResourceObj(engine::Vec2(w / 2, h / 2), kOrbsKind, 0.01f * static_cast<float>(i));
  }
  removePop();
}
