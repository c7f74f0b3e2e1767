// What the tab lists, their rows and the detail panel read and mark of the main screen (the
// interfaces of src/menus it implements).
#include "engine/menus/MenuItemSprite.h"
#include "scene/BattleScene.h"

PopupLayer* BattleScene::subDialog() const { return dialogs.subPopup.get(); }
engine::Node* BattleScene::dialogOwner() { return this; }
BattleBoard* BattleScene::shownBoard() const { return board; }
UserData* BattleScene::playerState() const { return userData; }
ItemInfoLayer* BattleScene::touchedItemInfo() const { return itemInfoBoxes.touchedItemBox; }
ItemInfoLayer* BattleScene::wornItemInfo() const { return itemInfoBoxes.wornItemBox; }
// Only sets the mark. showTapMenuContents() rebuilds the list and clears the mark the next time
// the items tab opens.
void BattleScene::markItemTabDirty() { refreshMarks.itemTabDirty = true; }
void BattleScene::markInventoryDirty() { refreshMarks.inventoryDirty = true; }
bool BattleScene::inventoryNeedsReload() const { return refreshMarks.inventoryDirty; }
int BattleScene::itemSaleMode() const { return itemSale.itemSellMode; }
// Reads the screen's own sceneMode, not userData->SceneMode, which the leaving callbacks change
// before they call modeChange().
bool BattleScene::inStageBattle() const { return sceneMode == kModeStageBattle; }
// Closing the tab view sets this to -1, so check it before using it as an index into the tab
// arrays.
int BattleScene::openTab() const { return tabView.currentTab; }
const std::vector<QuestInfo*>& BattleScene::shownQuests() const { return quests.liveQuests; }
void BattleScene::selectQuest(QuestInfo* quest) { quests.selectedQuest = quest; }
void BattleScene::setFreeBoxOffer(ShopItemLayer* offer) { freeBoxOffer = offer; }
// Closing the tab view leaves currentList as it is, so this can still return the last opened list
// afterwards.
TapMenuList* BattleScene::openList() const { return tabView.currentList; }

void BattleScene::enableTabViewClose() {
  if (tabView.tabViewCloseButton) tabView.tabViewCloseButton->setEnabled(true);
}

UnitDetailLayer* BattleScene::shownDetailPanel() const { return detailPanel; }
