// The tab list: its layout by mode, its scroll bound and the touches the main screen routes to it.
#include "menus/TapMenuList.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/ListScroll.h"
#include "menus/RowParts.h"
#include "menus/TabListScreen.h"
#include "menus/shop/ShopItemLayer.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"

namespace {

using engine::Vec2;

// These values match what openTab() returns, so a list's mode and the open tab can be compared
// directly, as touchBeganCheck does before it touches the grid.
constexpr int kUnitsMode = 0;
constexpr int kItemsMode = 1;
constexpr int kQuestsMode = 2;
constexpr int kShopMode = 3;
constexpr float kUnitRowHeight = 96;
constexpr float kQuestRowHeight = 120;
constexpr float kUnitsTopMargin = 70;
constexpr float kQuestsTopMargin = 98;
constexpr float kItemsTopMargin = 134;
// The pitch of the grid in both directions: the columns are spaced by it as well as the rows.
constexpr float kItemRowHeight = 64;
constexpr int kItemRows = 50;
constexpr int kItemColumns = 9;
constexpr float kShopTopMargin = 300;
constexpr float kShopRowHeight = 290;
// The shop's offers in their order on the tab: the three reward boxes, then the three exchanges.
constexpr int kShopOffers[] = {0, 1, 2, 9, 10, 11};
constexpr int kHeldRowDepth = 1000;
const engine::Color3B kHeldBar(255, 100, 0);
constexpr const char* kClickSound = "sound/se_click2.wav";

// int(...) of the bounds truncates toward zero; the bound is kept within int.
int bound(double value) { return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)); }

}  // namespace

// The icons are taken off itemGrid while it still exists. The grid is itself a child of this list,
// so removeAllChildren has to come last.
TapMenuList::~TapMenuList() {
  menuObjList.clear();
  shopBoxes.clear();
  for (Item* icon : itemIcons.raw()) {
    if (itemGrid) itemGrid->removeChild(icon, true);
  }
  itemIcons.clear();
  selectedItems.clear();
  removeAllChildren();
}

// Resets the state and schedules moveScreenUpdate with interval 0, which means once a frame. scene
// is nulled here, so whoever builds the list must set it after init and before a reload, or no
// unit or quest rows are made.
bool TapMenuList::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  scene = nullptr;
  listMode = 0;
  rowCount = 0;
  topY = 0;
  rowHeight = 0;
  maxScroll = 0;
  itemGrid = nullptr;
  heldRow = nullptr;
  touchedMark = nullptr;
  touchedIcon = nullptr;
  inputLocked = false;
  scrollState = 0;
  scrollVelocity = 0;
  clickDistance = 0;
  lastPosition = Vec2();
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "moveScreenUpdate");
  return true;
}

// Appends to menuObjList without clearing it, so a rebuild needs removeAllTapMenuObj first;
// otherwise the old rows stay and are counted in the scroll bound too.
void TapMenuList::reloadTapMenuList(int mode) {
  const float h = dataManager->designSize.height;
  listMode = mode;
  topY = 0;
  rowHeight = kUnitRowHeight;
  BattleBoard* board = scene ? scene->shownBoard() : nullptr;
  if (mode == kUnitsMode) {
    rowCount = board ? board->getUnitCount() : 0;
    topY = h - kUnitsTopMargin;
  } else if (mode == kQuestsMode) {
    rowCount = scene ? static_cast<int>(scene->shownQuests().size()) : 0;
    topY = h - kQuestsTopMargin;
    rowHeight = kQuestRowHeight;
  }
  for (int i = 0; i < rowCount; ++i) {
    auto* row = engine::create<TapMenuObj>();
    if (!row) continue;
    row->scene = scene;
    row->ownerList = this;
    row->rowIndex = i;
    // Rows hang downward from topY. With a design height of 960 the units list has topY 890, so
    // row 0 sits at 890 and row 2 at 890 - 2 * 96 = 698.
    row->setPosition(0, topY - static_cast<float>(i) * rowHeight);
    if (mode == kUnitsMode) {
      if (Unit* unit = board->getUnitFromIndex(i)) {
        unit->sortIndex = i;
        row->addUnitInfo(unit);
        row->updateUnitInfo();
        row->updateLevelUpCost();
        // addUnitInfo leaves the join switch on, so only a unit that is not joined needs it
        // turned.
        if (!unit->isJoined && row->joinToggle) row->joinToggle->setSelectedIndex(0);
      }
    } else {
      row->addQuestInfo(scene->shownQuests()[static_cast<size_t>(i)]);
    }
    // The depth falls with the index, so where two rows overlap the upper one is drawn over the
    // lower.
    addChild(row, 100 - i);
    menuObjList.pushBack(row);
  }
  if (mode == kUnitsMode) {
    if (auto* openSlot = engine::create<TapMenuObj>()) {
      openSlot->scene = scene;
      openSlot->ownerList = this;
      openSlot->rowIndex = rowCount;
      openSlot->setPosition(0, topY - static_cast<float>(rowCount) * kUnitRowHeight);
      openSlot->addOpenSlotButton();
      // The open-slot row is not in menuObjList yet, so the size is the number of unit rows.
      // Counting after the push below would disable the button one unit too early.
      const bool full = static_cast<int>(menuObjList.size()) >= kMaxUnitRows;
      rows::setActionLook(openSlot->mainButton, openSlot->mainIcon, openSlot->mainCaption, !full);
      addChild(openSlot, 90 - rowCount);
      menuObjList.pushBack(openSlot);
    }
  }
  reloadTapMenuListForMaxHeight();
}

// Draws only the faint background cells; the item icons are put in separately by
// reloadItemPosition. Each call makes a new itemGrid, so it expects a list that has none yet.
void TapMenuList::reloadItemTapMenuList() {
  const float h = dataManager->designSize.height;
  listMode = kItemsMode;
  rowHeight = kItemRowHeight;
  topY = h - kItemsTopMargin;
  itemGrid = engine::create<engine::Layer>();
  if (itemGrid) {
    for (int r = 0; r < kItemRows; ++r) {
      for (int c = 0; c < kItemColumns; ++c) {
        engine::Sprite* slot = rows::sprite("invenSlot2.png");
        if (!slot) continue;
        slot->setOpacity(30);
        // The nine columns run from x -256 to -256 + 8 * 64 = 256, which centres the grid on the
        // list's origin.
        slot->setPosition(-256 + kItemRowHeight * static_cast<float>(c), topY - kItemRowHeight * static_cast<float>(r));
        itemGrid->addChild(slot, 1);
      }
    }
    addChild(itemGrid, 1);
  }
  reloadTapMenuListForMaxHeight();
}

// Can be called again on a filled shop tab: the old boxes are removed from the list before the new
// ones are built.
void TapMenuList::reloadShopItemList() {
  listMode = kShopMode;
  topY = dataManager->designSize.height - kShopTopMargin;
  rowHeight = kShopRowHeight;
  for (engine::Node* box : shopBoxes.raw()) removeChild(box, true);
  shopBoxes.clear();
  int place = 0;
  for (int offer : kShopOffers) {
    auto* box = new ShopItemLayer();
    // A box that fails to initialise is deleted at once and does not advance place, so the next
    // offer moves up and no gap is left.
    if (!box->init()) {
      delete box;
      continue;
    }
    box->autorelease();
    box->ownerScene = scene;
    // Three boxes to a row, at x -210, 0 and 210. The fifth box has place 4, so it lands in column
    // 1 of row 1: x 0, y topY - 280.
    box->setPosition(static_cast<float>(place % 3) * 210 - 210, topY - static_cast<float>(place / 3) * 280);
    box->addShopBox(offer);
    shopBoxes.pushBack(box);
    addChild(box, 100 - place);
    ++place;
  }
  if (scene) {
    auto* freeBoxOffer = shopBoxes.empty() ? nullptr : dynamic_cast<ShopItemLayer*>(shopBoxes.front());
    // The scene is told even when there is no box, so that it does not keep a pointer to one
    // removed above.
    scene->setFreeBoxOffer(freeBoxOffer);
    if (freeBoxOffer) freeBoxOffer->updateAlarmIcon(userData->getOpenboxCount());
  }
  reloadTapMenuListForMaxHeight();
}

// The bound is the height of the content less topY, plus or minus a margin for the mode. It
// depends on the current entries, so it must run again whenever rows or boxes are added or
// removed.
void TapMenuList::reloadTapMenuListForMaxHeight() {
  switch (listMode) {
    case kShopMode: {
      // Rounding up lets a partly filled row count as a whole one: four boxes need two rows, just
      // as six do.
      const double boxRows = std::ceil(static_cast<double>(shopBoxes.size()) / 3.0);
      maxScroll = bound(boxRows * kShopRowHeight - topY - 60);
      break;
    }
    case kItemsMode:
      maxScroll = bound(kItemRows * kItemRowHeight - topY + 90);
      break;
    default:
      // The open-slot row counts as an entry. Ten units at a design height of 960 give 11 * 96 -
      // 890 + 110 = 276, while three rows give -492: a list that fits has a negative bound.
      maxScroll = bound(static_cast<double>(menuObjList.size()) * rowHeight - topY + 110);
      break;
  }
}

// heldRow points into the rows without owning one, so it is cleared before they go; otherwise the
// next touch move would use a removed row.
void TapMenuList::removeAllTapMenuObj() {
  heldRow = nullptr;
  for (TapMenuObj* row : menuObjList.raw()) removeChild(row, true);
  menuObjList.clear();
}

void TapMenuList::changeLocalString() {
  if (listMode == kUnitsMode) {
    for (TapMenuObj* row : menuObjList.raw()) {
      // In the units list a row without a unit is the open-slot row, which has a main caption but
      // no side button.
      if (row->rowUnit) {
        if (row->mainCaption) row->mainCaption->setString(rows::text(text_id::kLevelUp));
        if (row->sideCaption) row->sideCaption->setString(rows::text(text_id::kDetail));
      } else if (row->mainCaption) {
        row->mainCaption->setString(rows::text(text_id::kOpenSlot));
      }
    }
  } else if (listMode == kQuestsMode) {
    for (TapMenuObj* row : menuObjList.raw()) {
      if (!row->rowQuest) continue;
      row->rowQuest->setLocalString();
      row->changeQuestLocalString();
    }
  } else if (listMode == kShopMode) {
    for (engine::Node* box : shopBoxes.raw()) {
      if (auto* offer = dynamic_cast<ShopItemLayer*>(box)) offer->changeLocalString();
    }
  }
}

void TapMenuList::updateAllUnitInfo() {
  if (listMode != kUnitsMode) return;
  for (TapMenuObj* row : menuObjList.raw()) {
    Unit* unit = row->rowUnit;
    if (!unit) continue;
    if (row->levelLabel) row->levelLabel->setString(DataManager::convertNumber(unit->level));
    if (row->attackLabel) row->attackLabel->setString(DataManager::convertNumber(unit->attack));
    const float share = unit->maxExp > 0 ? static_cast<float>(unit->exp / unit->maxExp) : 0.f;
    // gaugeShown is set straight to its target, so updateHpInfo finds no gap to close and the
    // gauge jumps there instead of creeping. Half the experience gives 1.92 of 3.84.
    row->gaugeShown = std::min(TapMenuObj::kFullGauge, TapMenuObj::kFullGauge * share);
    row->updateHpInfo();
  }
}

bool TapMenuList::touchBeganCheck(Vec2 point) {
  if (dataManager->gamePaused || inputLocked) return false;
  const int tab = scene ? scene->openTab() : -1;
  if (tab == kUnitsMode) {
    heldRow = nullptr;
    for (TapMenuObj* row : menuObjList.raw()) {
      // The move button has no callback; its selected state is what starts a drag. The row's menu
      // must therefore have handled the touch before this runs.
      if (!row->moveButton || !row->moveButton->isSelected()) continue;
      heldRow = row;
      // Rows are built with depths of 100 or less, so the held one is drawn over its neighbours
      // while it moves.
      row->setLocalZOrder(kHeldRowDepth);
      if (row->rowBar) row->rowBar->setColor(kHeldBar);
      break;
    }
  }
  if (tab == kItemsMode && listMode == kItemsMode) touchItemGrid(point);
  return true;
}

bool TapMenuList::touchMoveCheck(Vec2 delta, Vec2 point) {
  if (dataManager->gamePaused || inputLocked) return false;
  if (heldRow && scene && scene->openTab() == kUnitsMode) {
    // Subtracting the list's own y turns the touch into list coordinates, so the row follows the
    // finger in a scrolled list too. With the touch at 500 and the list at 120 the row goes to
    // 440, its top edge 60 above the finger.
    heldRow->setPositionY(point.y + 60 - getPositionY());
    sortMenuObjUnitListByMovingObj();
    return true;
  }
  const bool click = list_scroll::drag(*this, delta.y, static_cast<float>(maxScroll), dataManager->designSize.height,
                                       scrollVelocity, clickDistance);
  lastPosition = getPosition();
  if (click) rows::playEffect(kClickSound);
  return true;
}

bool TapMenuList::touchEndCheck(Vec2) {
  if (dataManager->gamePaused || inputLocked) return false;
  if (heldRow && scene && scene->openTab() == kUnitsMode) {
    if (heldRow->rowBar) heldRow->rowBar->setColor(engine::Color3B::WHITE);
    heldRow = nullptr;
    sortMenuObjUnitListByPos();
  }
  // A release after dropping a row also enters the coasting state, so moveScreenUpdate runs until
  // coastFrame reports that the list has come to rest.
  scrollState = 2;
  lastPosition = getPosition();
  // Starts the distance for the click sound afresh with the next drag.
  clickDistance = 0;
  return true;
}

void TapMenuList::moveScreenUpdate(float dt) {
  if (scrollState != 2) return;
  if (list_scroll::coastFrame(*this, scrollVelocity, static_cast<float>(maxScroll), dt)) scrollState = 0;
  lastPosition = getPosition();
}

// y grows upward, so the larger y comes first and the order reads from top to bottom.
bool TapMenuList::sortTapMenuObjByPos(TapMenuObj* a, TapMenuObj* b) { return a->getPositionY() > b->getPositionY(); }
