/*
 * Shows the stored inventory as a scrolling grid of icons, lets one be picked up, and writes the
 * store back in grid order. reloadItemPosition turns userData->itemList into itemIcons; both sorts
 * go through reorder to sortInvenItemIcon, which rewrites itemList from itemIcons, so an icon
 * absent at that moment loses its record unless it is being dragged off the page. Adding or
 * removing an icon leaves the store alone until a layout follows. Touches set scrollState and
 * scrollVelocity, which moveScreenUpdate uses to coast once the finger lifts. init has to precede
 * all this, as it fetches dataManager and userData.
 */
#include "menus/detail/inventory/ItemListLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "game/items/Equip.h"
#include "menus/ListScroll.h"
#include "menus/RowParts.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

using engine::Vec2;

namespace {

constexpr float kHalfHit = 30;  // icons answer to a 60 x 60 square
constexpr float kLayoutMove = 0.04f;
constexpr float kShadowFade = 0.02f;
constexpr int kSlotDepth = 1;
// The tag of an icon's layout move; the icon's own tag holds the cell it moves to.
constexpr int kLayoutMoveTag = 62;
// Tag of an icon put back on the page that no layout has given a cell yet.
constexpr int kUnplaced = -1;
const engine::Color3B kUnusableTint(255, 0, 0);
constexpr uint8_t kLockOpacity = 180;

// The page never marks an icon as selected: the selection mark's endless pulse would only cost
// every frame for up to 450 icons.
void stillSelectionMark(Item* icon) {
  if (icon->selectBoxSprite) icon->selectBoxSprite->stopAllActions();
}

// Compares everything but isNew, by first giving the copy b's flag, so a differing new mark does
// not hide a match.
bool sameItem(const ItemDataInfo& a, const ItemDataInfo& b) {
  ItemDataInfo x = a;
  x.isNew = b.isNew;
  return x == b;
}

}  // namespace

ItemListLayer::~ItemListLayer() { itemIcons.clear(); }

bool ItemListLayer::init() {
  if (!DetailPage::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  scrollState = 0;
  scrollVelocity = 0;
  clickDistance = 0;
  itemIcons.clear();
  maxScroll = kMaxScroll;
  for (int n = 0; n < kSlots; ++n) {
    engine::Sprite* slot = rows::sprite("invenSlot.png");
    if (!slot) continue;
    slot->setPosition(cellPosition(n));
    addChild(slot, kSlotDepth);
  }
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "inventoryPageScroll");
  return true;
}

// Rows run downwards, so y falls as n grows: cell 10 is column 1 of row 1, at (-202, -637).
Vec2 ItemListLayer::cellPosition(int n) {
  return Vec2(static_cast<float>(n % kColumns) * kCell + kFirstColumnX, kFirstRowY - static_cast<float>(n / kColumns) * kCell);
}

// With the page at (0, 0), page coordinates start at the top middle of the design area.
// Subtracting the page's own position keeps the result right while it is scrolled.
Vec2 ItemListLayer::toPage(Vec2 point) const {
  const engine::Size design = dataManager->designSize;
  const Vec2 rest = getPosition();
  return Vec2(point.x - rest.x - design.width * 0.5f, point.y - rest.y - design.height);
}

void ItemListLayer::reloadItemPosition() {
  for (Item* icon : itemIcons.raw()) removeChild(icon, true);
  itemIcons.clear();
  // A record whose item is in the finger has no icon until the drag ends.
  const Item* dragged = owner ? owner->movingItem : nullptr;
  const bool skipDragged = dragged && dragged->originSlot == Item::kOriginInventory;
  const ItemDataInfo draggedRecord = UserData::getItemDataInfo(dragged);
  bool skipped = false;
  for (const ItemDataInfo& record : userData->itemList) {
    // Only the first matching record is left out, so a second identical item in the store still
    // gets its icon.
    if (skipDragged && !skipped && sameItem(record, draggedRecord)) {
      skipped = true;
      continue;
    }
    auto* icon = new Item();
    // A record of part 0 gets no icon, so the next layout drops it from the store. The vector
    // holds its own reference, which is why the release below frees only rejected icons.
    if (icon->initWithItemDataInfo(record, true) && icon->part != 0) itemIcons.pushBack(icon);
    icon->release();
  }
  userData->clearNewGetItemList();
  int n = 0;
  for (Item* icon : itemIcons.raw()) {
    icon->setTag(n);
    icon->setPosition(cellPosition(n++));
    stillSelectionMark(icon);
    icon->showNewItemSpr();
    addChild(icon, kIconDepth);
  }
  checkItemEquipAble();
  if (owner) owner->updateInvenCount();
}

// True tells the callers that a rebuild was asked for, so they skip their own refresh.
bool ItemListLayer::reloadIfStoreChanged() {
  DetailPanelScreen* scene = owner ? owner->hostScene : nullptr;
  if (!scene || !scene->inventoryNeedsReload()) return false;
  scene->reloadShownInventoryPage();
  return true;
}

void ItemListLayer::unitStatsChanged() {
  if (!reloadIfStoreChanged()) checkItemEquipAble();
}

void ItemListLayer::pageShown() {
  if (!reloadIfStoreChanged() && owner) owner->updateInvenCount();
}

void ItemListLayer::sortInvenItemIcon() {
  userData->itemList.clear();
  int n = 0;
  for (Item* icon : itemIcons.raw()) {
    // An earlier layout's slide may still be running; left alone, it would pull against the new
    // one.
    icon->stopAllActions();
    if (icon->shadowSprite) {
      icon->shadowSprite->stopAllActions();
      icon->shadowSprite->setOpacity(0);
    }
    engine::Sprite* shadow = icon->shadowSprite;
    icon->setTag(n);
    auto* move = engine::Sequence::create({engine::MoveTo::create(kLayoutMove, cellPosition(n)),
                                           engine::CallFunc::create([shadow] {
                                             if (shadow) shadow->runAction(engine::FadeIn::create(kShadowFade));
                                           })});
    move->setTag(kLayoutMoveTag);
    icon->runAction(move);
    userData->itemList.push_back(UserData::getItemDataInfo(icon));
    ++n;
  }
  // An item on its way from the page to the finger keeps its record until it lands somewhere.
  const Item* dragged = owner ? owner->movingItem : nullptr;
  if (dragged && dragged->originSlot == Item::kOriginInventory) userData->itemList.push_back(UserData::getItemDataInfo(dragged));
  checkItemEquipAble();
  if (owner && owner->hostScene) owner->hostScene->markItemTabDirty();
}

void ItemListLayer::reorder(bool (*before)(const Item*, const Item*)) {
  // Sorts a plain copy of the pointers, while itemIcons keeps the icons alive until sorted holds
  // them too. The stable sort leaves items of equal code in their present order.
  std::vector<Item*> order(itemIcons.raw().begin(), itemIcons.raw().end());
  std::stable_sort(order.begin(), order.end(), before);
  engine::RefVector<Item> sorted;
  for (Item* icon : order) sorted.pushBack(icon);
  itemIcons = sorted;
  sortInvenItemIcon();
}

void ItemListLayer::sortInvenItemGrade() { reorder(sortInvenByGrade); }

void ItemListLayer::sortInvenItemList() {
  // Icons still sliding into their cells are ordered by the cell they are heading for.
  for (Item* icon : itemIcons.raw()) {
    // An icon tagged kUnplaced keeps the point where it was put, since that point decides its new
    // cell.
    if (icon->getTag() == kUnplaced || !icon->getActionByTag(kLayoutMoveTag)) continue;
    icon->stopActionByTag(kLayoutMoveTag);
    icon->setPosition(cellPosition(icon->getTag()));
    if (icon->shadowSprite) icon->shadowSprite->setOpacity(255);
  }
  reorder(sortInvenByPos);
}

// Without resort the copy has no cell and no record in the store until the next layout. The
// returned pointer is borrowed: the page and itemIcons hold the references.
Item* ItemListLayer::returnItemToInven(const Item* item, Vec2 point, bool resort, bool toSavedSlot) {
  if (!item || item->part == 0) return nullptr;
  auto* copy = new Item();
  if (!copy->initWithItemCopy(item, true) || copy->part == 0) {
    copy->release();
    return nullptr;
  }
  copy->setTag(kUnplaced);
  stillSelectionMark(copy);
  copy->setPosition(toSavedSlot ? pickedSlotPosition : toPage(point));
  itemIcons.pushBack(copy);
  addChild(copy, kIconDepth);
  copy->release();
  if (resort) sortInvenItemList();
  return copy;
}

void ItemListLayer::removeItem(Item* icon) {
  if (!icon || !itemIcons.contains(icon)) return;
  // Erasing and detaching both drop references, so this one keeps the icon alive until both are
  // done.
  icon->retain();
  itemIcons.eraseObject(icon);
  removeChild(icon, true);
  icon->release();
}

void ItemListLayer::checkItemEquipAble() {
  const Unit* unit = owner ? owner->shownUnit() : nullptr;
  if (!unit) return;
  for (Item* icon : itemIcons.raw()) {
    const bool unusable = !game::canWear(*unit, *icon);
    icon->isEquipLocked = unusable;
    if (icon->iconSprite) icon->iconSprite->setColor(unusable ? kUnusableTint : engine::Color3B::WHITE);
    if (icon->lockSprite) icon->lockSprite->setOpacity(unusable ? kLockOpacity : 0);
  }
}

// Heights up to 32 points apart, about half a cell, count as one row. An icon dropped at y -600 is
// compared by x with row 0 at -575, but comes before row 1 at -637, which is 37 lower.
bool ItemListLayer::sortInvenByPos(const Item* a, const Item* b) {
  const Vec2 pa = a->getPosition();
  const Vec2 pb = b->getPosition();
  if (pa.y > pb.y + 32) return true;
  if (pa.y < pb.y - 32) return false;
  if (pa.x > pb.x + 16) return false;
  return pa.x < pb.x;
}

bool ItemListLayer::sortInvenByGrade(const Item* a, const Item* b) { return a->itemCode < b->itemCode; }

bool ItemListLayer::pageTouchBegan(Vec2 location) {
  if (dataManager->gamePaused) return false;
  scrollState = 0;
  scrollVelocity = 0;
  clickDistance = 0;
  const Vec2 p = toPage(location);
  Item* picked = nullptr;
  for (Item* icon : itemIcons.raw()) {
    const Vec2 at = icon->getPosition();
    // Cells are 62 apart and the squares 60 wide, so laid-out icons never overlap; where sliding
    // icons do, the first in the list wins.
    if (std::fabs(p.x - at.x) <= kHalfHit && std::fabs(p.y - at.y) <= kHalfHit) {
      picked = icon;
      break;
    }
  }
  if (!picked || !owner) return true;
  rows::playEffect(kEquipSound);
  // The slot and the moving copy are taken first, because removeItem may free the icon.
  pickedSlotPosition = picked->getPosition();
  owner->registMovingItem(picked, location, Item::kOriginInventory);
  removeItem(picked);
  return true;
}

bool ItemListLayer::pageTouchMoved(Vec2 delta, Vec2) {
  if (dataManager->gamePaused) return false;
  if (list_scroll::drag(*this, delta.y, static_cast<float>(maxScroll), dataManager->designSize.height, scrollVelocity,
                        clickDistance)) {
    rows::playEffect(kClickSound);
  }
  return true;
}

bool ItemListLayer::pageTouchEnded(Vec2) {
  if (dataManager->gamePaused) return false;
  scrollState = 2;
  clickDistance = 0;
  return true;
}

void ItemListLayer::moveScreenUpdate(float dt) {
  if (scrollState != 2) return;
  if (list_scroll::coastFrame(*this, scrollVelocity, static_cast<float>(maxScroll), dt)) scrollState = 0;
}
