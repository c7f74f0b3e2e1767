// The items tab's grid: icons rebuilt from the stored inventory, the layout that stores their order,
// selection for sale, the clean-up after a sale, sorting and the tap on an icon.
#include <algorithm>
#include <cmath>

#include "menus/ItemInfoLayer.h"
#include "menus/RowParts.h"
#include "menus/TabListScreen.h"
#include "menus/TapMenuList.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {

using engine::Vec2;

constexpr int kItemsMode = 1;
constexpr int kColumns = 9;
constexpr float kCell = 64;
constexpr float kFirstColumnX = -256;
constexpr float kTopMargin = 134;
constexpr float kHalfHit = 30;  // icons answer to a 60 x 60 square
constexpr int kIconDepth = 3;
constexpr const char* kEquipSound = "sound/se_equip.wav";

// Cells fill left to right, then downwards, from index 0. Index 8 ends the first row at x 256;
// index 10 is the second cell of the second row, at x -192 and 64 below top.
Vec2 gridPlace(int k, float top) {
  return Vec2(static_cast<float>(k % kColumns) * kCell + kFirstColumnX, top - static_cast<float>(k / kColumns) * kCell);
}

// Sets the flag even when the icon has no select box to show it.
void mark(Item* icon, bool on) {
  icon->isSelected = on;
  if (icon->selectBoxSprite) icon->selectBoxSprite->setVisible(on);
}

}  // namespace

// Both pointers refer to an icon of the grid, so this has to run before that icon is removed.
void TapMenuList::clearTouchedMark() {
  if (touchedMark) touchedMark->setVisible(false);
  touchedMark = nullptr;
  touchedIcon = nullptr;
}

// Does nothing outside the items mode or without a grid. The old icons go first, then the stored
// records are read in order, so the grid shows the inventory's own order.
void TapMenuList::reloadItemPosition() {
  if (listMode != kItemsMode || !itemGrid) return;
  // The selection holds icons of the old build; selling them later would pay for records that stay.
  for (Item* icon : selectedItems.raw()) icon->isSelected = false;
  selectedItems.clear();
  clearTouchedMark();
  for (Item* icon : itemIcons.raw()) itemGrid->removeChild(icon, true);
  itemIcons.clear();
  for (const ItemDataInfo& record : userData->itemList) {
    auto* icon = new Item();
    // A record that fails to initialise, or whose part is 0, gets no icon and takes no cell.
    if (icon->initWithItemDataInfo(record, true) && icon->part != 0) itemIcons.pushBack(icon);
    // Gives up the reference from new; icons that were accepted stay alive through itemIcons.
    icon->release();
  }
  userData->clearNewGetItemList();
  const float top = std::trunc(dataManager->designSize.height - kTopMargin);
  int k = 0;
  for (Item* icon : itemIcons.raw()) {
    icon->setPosition(gridPlace(k++, top));
    icon->showNewItemSpr();
    itemGrid->addChild(icon, kIconDepth);
  }
  // The selection is empty now, so the sale total has to be counted again.
  if (scene) scene->sumSellItemPrice();
}

// The icon list decides here: the stored inventory is emptied and written again from it. Callers
// must therefore put itemIcons in its final order first, and any item without an icon is not
// written back.
void TapMenuList::sortItemIconPosition() {
  if (listMode != kItemsMode) return;
  const float top = std::trunc(dataManager->designSize.height - kTopMargin);
  userData->itemList.clear();
  int k = 0;
  for (Item* icon : itemIcons.raw()) {
    icon->setPosition(gridPlace(k++, top));
    userData->itemList.push_back(UserData::getItemDataInfo(icon));
  }
  if (scene) scene->markInventoryDirty();
}

void TapMenuList::allSelectItemsAction(bool select) {
  if (listMode != kItemsMode) return;
  // Emptied in both cases, so selecting all cannot enter an icon twice.
  selectedItems.clear();
  clearTouchedMark();
  for (Item* icon : itemIcons.raw()) {
    mark(icon, select);
    if (select) selectedItems.pushBack(icon);
  }
  if (scene) scene->sumSellItemPrice();
}

void TapMenuList::selectItemByGrade(int grade, bool select) {
  if (listMode != kItemsMode) return;
  for (Item* icon : itemIcons.raw()) {
    const bool accessory = icon->part == 4;
    // Grade 11 picks the accessories (part 4) whatever their own grade. An accessory of grade 3 is
    // thus left out when grade 3 is chosen and taken when 11 is.
    const bool matches = grade == 11 ? accessory : (!accessory && icon->grade == grade);
    if (!matches) continue;
    mark(icon, select);
    // The rest of the selection stays as it is, so grades can be added one after another; this
    // check keeps an icon from entering twice.
    const bool held = selectedItems.contains(icon);
    if (select && !held) selectedItems.pushBack(icon);
    if (!select && held) selectedItems.eraseObject(icon);
  }
  if (scene) scene->sumSellItemPrice();
}

// Removes the selected icons, then closes the gaps and stores what is left. The sale price is not
// credited here.
void TapMenuList::sellItemIconProcess() {
  if (listMode != kItemsMode) return;
  // A sold icon is freed below; its mark must not be touched again.
  if (touchedIcon && selectedItems.contains(touchedIcon)) clearTouchedMark();
  for (Item* icon : selectedItems.raw()) {
    if (itemGrid) itemGrid->removeChild(icon, true);
    // The loop runs over selectedItems, which keeps its own hold on the icon until it is cleared
    // after the loop.
    itemIcons.eraseObject(icon);
  }
  selectedItems.clear();
  allSelectItemsAction(false);
  std::vector<Item*> order(itemIcons.raw().begin(), itemIcons.raw().end());
  // The remaining icons still stand at their old places, so this gives their reading order before
  // sortItemIconPosition assigns new cells.
  std::stable_sort(order.begin(), order.end(), sortInvenByPos);
  engine::RefVector<Item> sorted;
  for (Item* icon : order) sorted.pushBack(icon);
  itemIcons = sorted;
  sortItemIconPosition();
}

void TapMenuList::sortItemIconProcess() {
  if (listMode != kItemsMode) return;
  // Sorting drops the selection and the touched mark, and the sale total is recounted.
  allSelectItemsAction(false);
  std::vector<Item*> order(itemIcons.raw().begin(), itemIcons.raw().end());
  // Stable, so items with the same code keep their present order.
  std::stable_sort(order.begin(), order.end(), sortInvenByGrade);
  engine::RefVector<Item> sorted;
  for (Item* icon : order) sorted.pushBack(icon);
  itemIcons = sorted;
  sortItemIconPosition();
}

// Reading order: the higher row first, then left to right. Rows lie 64 apart, so a height
// difference above 32 means another row, and a smaller one counts as the same row.
bool TapMenuList::sortInvenByPos(const Item* a, const Item* b) {
  const Vec2 pa = a->getPosition();
  const Vec2 pb = b->getPosition();
  if (pa.y - pb.y > 32) return true;
  if (pb.y - pa.y > 32) return false;
  if (pa.x - pb.x > 16) return false;
  return pa.x < pb.x;
}

// Compares item codes, lowest first; the grade field is not read.
bool TapMenuList::sortInvenByGrade(const Item* a, const Item* b) { return a->itemCode < b->itemCode; }

void TapMenuList::touchItemGrid(Vec2 location) {
  clearTouchedMark();
  ItemInfoLayer* box = scene ? scene->touchedItemInfo() : nullptr;
  // Moved out of view first, so a tap that hits no icon also closes the information box.
  if (box) box->updateItemInfo(nullptr, Vec2(-2000, 0));
  const float gridY = itemGrid ? itemGrid->getPositionY() : 0;
  // Takes the touch into the grid's own coordinates, in which the icons are placed, by removing
  // the list's position and the grid's height offset.
  const Vec2 p(location.x - lastPosition.x, location.y - lastPosition.y - gridY);
  Item* touched = nullptr;
  for (Item* icon : itemIcons.raw()) {
    const Vec2 at = icon->getPosition();
    // Hit squares are 60 wide in cells of 64, so on a laid-out grid they never overlap and the
    // first match is the only one.
    if (std::fabs(p.x - at.x) <= kHalfHit && std::fabs(p.y - at.y) <= kHalfHit) {
      touched = icon;
      break;
    }
  }
  if (!touched) return;
  rows::playEffect(kEquipSound);
  const int sellMode = scene ? scene->itemSaleMode() : 0;
  // Outside a sale the select box only marks the last tap: isSelected and selectedItems stay
  // untouched. In a sale mode the tap toggles both.
  if (sellMode == 0) {
    if (touched->selectBoxSprite) {
      touched->selectBoxSprite->setVisible(true);
      touchedMark = touched->selectBoxSprite;
      touchedIcon = touched;
    }
  } else {
    if (touched->isSelected) {
      mark(touched, false);
      selectedItems.eraseObject(touched);
    } else {
      mark(touched, true);
      if (!selectedItems.contains(touched)) selectedItems.pushBack(touched);
    }
    if (scene) scene->sumSellItemPrice();
  }
  if (!box) return;
  const float w = dataManager->designSize.width;
  // The box opens to the right of the finger, except near the right edge. At a width of 640 a tap
  // at x 100 gives 260, and one at 400, beyond 350, gives the fixed 480.
  const float x = location.x > w - 290 ? std::trunc(w - 160) : std::trunc(location.x + 160);
  // Touches below 320 put the box above the finger, the others below it: y 300 gives 500, y 400
  // gives 210.
  const float y = location.y < 320 ? std::trunc(location.y + 200) : std::trunc(location.y - 190);
  box->updateItemInfo(touched, Vec2(x, y));
}
