// The detail panel's inventory page and the unit's equipment, driven through touches: the grid
// rebuilt from the stored inventory, the drags from each kind of place to each kind of target with
// their swaps, the weapon marks, take-off only with room for one more item, best equip, the sort
// button, the scroll, and the stat block after an equipment change.
#include "engine/menus/MenuItemSprite.h"
#include "engine/text/Label.h"
#include "inventory_fixture.h"
#include "menus/ItemInfoLayer.h"
#include "model/data/DataManager.h"

namespace menus_test {
namespace {

using Ids = std::vector<int>;

std::string text(const engine::Label* label) { return label ? label->getString() : "<none>"; }

// Heads, a body, a weapon of the soldier's family and one of another, two accessories.
std::vector<ItemDataInfo> mixed() {
  using T = InventoryPageTest;
  return {T::item(T::kHead, 101),          T::item(T::kBody, 201),      T::item(T::kWeapon, 301, 1),
          T::item(T::kWeapon, 302, 2),     T::item(T::kAccessory, 401, 31), T::item(T::kAccessory, 402, 0)};
}
// A head, a weapon of the family, and two accessories in slots 4 and 5; slot 3 is free.
std::map<int, ItemDataInfo> wornSet() {
  using T = InventoryPageTest;
  return {{0, T::item(T::kHead, 901)},
          {2, T::item(T::kWeapon, 903, 1)},
          {4, T::item(T::kAccessory, 931, 31)},
          {5, T::item(T::kAccessory, 932, 32)}};
}

TEST_F(InventoryPageTest, TheGridShowsTheStoredInventoryInOrderOnCells62Apart) {
  std::vector<ItemDataInfo> stored = mixed();
  stored.insert(stored.begin() + 2, ItemDataInfo{});  // an empty record gets no icon
  openPanel(stored);
  EXPECT_EQ(pageIds(), (Ids{101, 201, 301, 302, 401, 402}));
  for (size_t n = 0; n < page->itemIcons.size(); ++n) {
    EXPECT_EQ(page->itemIcons.at(n)->getPosition(), ItemListLayer::cellPosition(static_cast<int>(n)));
  }
  EXPECT_EQ(ItemListLayer::cellPosition(10), Vec2(-264 + 62, -575 - 62));
  EXPECT_EQ(text(panel->inventoryCountLabel), "6/450");
  // The first layout drops the empty record from the stored inventory.
  EXPECT_EQ(userData->itemList.size(), 7u);
  panel->invenSortCallback(nullptr);
  EXPECT_EQ(storedIds(), (Ids{101, 201, 301, 302, 401, 402}));
  EXPECT_TRUE(screen->refreshMarks.itemTabDirty);
}

TEST_F(InventoryPageTest, AnEmptyInventoryCountsNothing) {
  openPanel({});
  EXPECT_TRUE(page->itemIcons.empty());
  EXPECT_EQ(text(panel->inventoryCountLabel), "0/450");
}

TEST_F(InventoryPageTest, WeaponsOfAnotherFamilyAreMarkedRedAndLocked) {
  openPanel(mixed());
  for (const Item* icon : page->itemIcons.raw()) {
    SCOPED_TRACE(icon->attack);
    const bool foreign = icon->attack == 302;
    EXPECT_EQ(icon->isEquipLocked, foreign);
    EXPECT_EQ(icon->iconSprite->getColor(), foreign ? engine::Color3B(255, 0, 0) : engine::Color3B::WHITE);
    EXPECT_EQ(icon->lockSprite->getOpacity(), foreign ? 180 : 0);
  }
  // An archer wields family 3: the soldier's weapon turns red and the other one stays red.
  panel->updateUnitStatus(row(2));
  ASSERT_EQ(panel->shownUnit()->equipKind, 3);
  EXPECT_TRUE(page->itemIcons.at(2)->isEquipLocked);
  EXPECT_TRUE(page->itemIcons.at(3)->isEquipLocked);
  EXPECT_FALSE(page->itemIcons.at(0)->isEquipLocked);
}

// --- drags ---

struct DragCase {
  const char* name;
  bool fromSlot;  // from equipment slot `from`, else from grid cell `from`
  int from;
  Vec2 (*target)(const InventoryPageTest&);
  Ids pageAfter;
  Ids wornAfter;
  std::map<int, ItemDataInfo> alsoWorn;
};

class InventoryDragTest : public InventoryPageTest, public ::testing::WithParamInterface<DragCase> {
 public:
  Vec2 cellPoint(int n) const { return cell(n); }
};

Vec2 onSlot0(const InventoryPageTest&) { return InventoryPageTest::slot(0); }
Vec2 onSlot1(const InventoryPageTest&) { return InventoryPageTest::slot(1); }
Vec2 onSlot2(const InventoryPageTest&) { return InventoryPageTest::slot(2); }
Vec2 onSlot3(const InventoryPageTest&) { return InventoryPageTest::slot(3); }
Vec2 onSlot4(const InventoryPageTest&) { return InventoryPageTest::slot(4); }
Vec2 onSlot5(const InventoryPageTest&) { return InventoryPageTest::slot(5); }
// In the equipment area, on none of the slots.
Vec2 offTheSlots(const InventoryPageTest&) { return Vec2(320, 900); }
// On the grid line between cells 1 and 2, and between cells 3 and 4.
Vec2 betweenCells1And2(const InventoryPageTest& t) { return static_cast<const InventoryDragTest&>(t).cellPoint(1) + Vec2(31, 0); }
Vec2 betweenCells3And4(const InventoryPageTest& t) { return static_cast<const InventoryDragTest&>(t).cellPoint(3) + Vec2(31, 0); }

TEST_P(InventoryDragTest, TheItemLandsByTheRulesAndNothingIsLostOrDoubled) {
  const DragCase& c = GetParam();
  std::map<int, ItemDataInfo> worn = wornSet();
  for (const auto& [slot, record] : c.alsoWorn) worn[slot] = record;
  openPanel(mixed(), worn);
  const std::multiset<int> before = everywhere();
  drag(c.fromSlot ? slot(c.from) : cell(c.from), c.target(*this));
  EXPECT_EQ(panel->movingItem, nullptr);
  EXPECT_EQ(pageIds(), c.pageAfter);
  EXPECT_EQ(wornIds(), c.wornAfter);
  EXPECT_EQ(everywhere(), before);
  // Written back at once: the stored inventory in grid order, the unit's record, the items tab told.
  EXPECT_EQ(storedIds(), c.pageAfter);
  EXPECT_EQ(recordWornIds(), c.wornAfter);
  EXPECT_TRUE(screen->refreshMarks.itemTabDirty);
  for (size_t n = 0; n < page->itemIcons.size(); ++n) {
    EXPECT_EQ(page->itemIcons.at(n)->getPosition(), ItemListLayer::cellPosition(static_cast<int>(n)));
  }
  EXPECT_EQ(text(panel->inventoryCountLabel), std::to_string(c.pageAfter.size()) + "/450");
  // The stat block shows the unit as it now stands.
  EXPECT_EQ(text(panel->attackLabel), DataManager::convertNumber(unit->attack));
  for (size_t j = 0; j < 6; ++j) EXPECT_EQ(panel->equipSlotSprites[j]->isVisible(), c.wornAfter[j] != 0) << j;
}

INSTANTIATE_TEST_SUITE_P(
    FromEachPlaceToEachTarget, InventoryDragTest,
    ::testing::Values(
        DragCase{"PageHeadOntoTheAreaSwapsWithTheWornHead", false, 0, onSlot3, {901, 201, 301, 302, 401, 402},
                 {101, 0, 903, 0, 931, 932}, {}},
        DragCase{"PageBodyIntoTheEmptyBodySlot", false, 1, onSlot1, {101, 301, 302, 401, 402},
                 {901, 201, 903, 0, 931, 932}, {}},
        DragCase{"OwnFamilyWeaponReplacesTheWornOne", false, 2, onSlot2, {101, 201, 903, 302, 401, 402},
                 {901, 0, 301, 0, 931, 932}, {}},
        DragCase{"ForeignWeaponGoesBackToThePageAtTheDropPoint", false, 3, onSlot2, {302, 101, 201, 301, 401, 402},
                 {901, 0, 903, 0, 931, 932}, {}},
        DragCase{"KindAccessorySwapsWithTheWornOneOfItsKindWhereverItDrops", false, 4, onSlot0,
                 {101, 201, 301, 302, 931, 402}, {901, 0, 903, 0, 401, 932}, {}},
        DragCase{"KindlessAccessoryGoesIntoTheSlotUnderTheFinger", false, 5, onSlot5, {101, 201, 301, 302, 401, 932},
                 {901, 0, 903, 0, 931, 402}, {}},
        DragCase{"KindlessAccessoryOffTheSlotsFillsTheFirstFreeOne", false, 5, offTheSlots, {101, 201, 301, 302, 401},
                 {901, 0, 903, 402, 931, 932}, {}},
        DragCase{"KindlessAccessoryWithNoFreeSlotGoesBackToItsCell", false, 5, offTheSlots,
                 {101, 201, 301, 302, 401, 402}, {901, 0, 903, 933, 931, 932}, {{3, InventoryPageTest::item(4, 933, 33)}}},
        DragCase{"WornAccessoriesSwapSlots", true, 5, onSlot4, {101, 201, 301, 302, 401, 402},
                 {901, 0, 903, 0, 932, 931}, {}},
        DragCase{"WornHeadDroppedOnTheGridTakesThePlaceOfTheLaterIcon", true, 0, betweenCells1And2,
                 {101, 201, 901, 301, 302, 401, 402}, {0, 0, 903, 0, 931, 932}, {}},
        DragCase{"WornWeaponDroppedBackOnTheAreaIsWornAgain", true, 2, onSlot1, {101, 201, 301, 302, 401, 402},
                 {901, 0, 903, 0, 931, 932}, {}},
        DragCase{"PageBodyMovedWithinTheGrid", false, 1, betweenCells3And4, {101, 301, 302, 201, 401, 402},
                 {901, 0, 903, 0, 931, 932}, {}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(InventoryPageTest, TheDraggedCopyHangsBesideTheFingerWithBothItemBoxes) {
  openPanel(mixed(), wornSet());
  pickUp(cell(2), Vec2(300, 650));
  ASSERT_NE(panel->movingItem, nullptr);
  EXPECT_EQ(panel->movingItem->attack, 301);
  EXPECT_EQ(panel->movingItem->originSlot, Item::kOriginInventory);
  EXPECT_EQ(panel->movingItem->getPosition(), Vec2(300 - 320 - 10, 650 - h + 10));
  EXPECT_TRUE(panel->pageInputBlocked);
  EXPECT_EQ(plays(ItemListLayer::kEquipSound), 1);
  // The picked weapon beside the one worn for comparison.
  EXPECT_EQ(screen->itemInfoBoxes.touchedItemBox->getPosition(), Vec2(640 - 150, h - 220));
  EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->getPosition(), Vec2(150, h - 220));
  EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->shownItem, unit->equipment[2].get());
  // Its record stays stored until it lands.
  EXPECT_EQ(storedIds(), (Ids{101, 201, 301, 302, 401, 402}));
  engine::testing::touchEnded(Vec2(300, 650));
  EXPECT_EQ(screen->itemInfoBoxes.touchedItemBox->getPosition(), Vec2(-2000, 0));
  EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->getPosition(), Vec2(-2000, 0));
}

TEST_F(InventoryPageTest, EquippingChangesTheUnitsStatsAndTheStatBlockAtOnce) {
  ItemDataInfo sword = item(kWeapon, 5000, 1);
  openPanel({sword});
  const double bare = unit->attack;
  drag(cell(0), slot(2));
  EXPECT_GT(unit->attack, bare);
  EXPECT_EQ(text(panel->attackLabel), DataManager::convertNumber(unit->attack));
  drag(slot(2), cell(0));
  EXPECT_DOUBLE_EQ(unit->attack, bare);
  EXPECT_EQ(storedIds(), (Ids{5000}));
}

// --- take-off and the inventory's limit ---

TEST_F(InventoryPageTest, AnItemComesOffOnlyWhileTheInventoryHasRoomForIt) {
  for (const size_t stored : {449u, 450u}) {
    SCOPED_TRACE(stored);
    std::vector<ItemDataInfo> full;
    for (size_t i = 0; i < stored; ++i) full.push_back(item(kBody, 1000 + static_cast<int>(i)));
    openPanel(full, wornSet());
    engine::testing::touchBegan(slot(0));
    if (stored == 449u) {
      ASSERT_NE(panel->movingItem, nullptr);
      EXPECT_EQ(panel->movingItem->attack, 901);
      EXPECT_EQ(unit->equipment[0], nullptr);
      engine::testing::touchEnded(cell(0));
      tick(0.1f);
      EXPECT_EQ(userData->itemList.size(), 450u);
      EXPECT_EQ(text(panel->inventoryCountLabel), "450/450");
    } else {
      // Refused: the slot shows what it holds instead, until the touch ends.
      EXPECT_EQ(panel->movingItem, nullptr);
      ASSERT_NE(unit->equipment[0], nullptr);
      EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->getPosition(), Vec2(150, h - 220));
      EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->shownItem, unit->equipment[0].get());
      engine::testing::touchEnded(cell(0));
      EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->getPosition(), Vec2(-2000, 0));
      EXPECT_EQ(wornIds(), (Ids{901, 0, 903, 0, 931, 932}));
      EXPECT_EQ(userData->itemList.size(), 450u);
    }
    screen->showUnitDetailLayer(false);
    tick(0.5f);
  }
}

TEST_F(InventoryPageTest, OnAnotherPageASlotOnlyShowsItsItem) {
  openPanel(mixed(), wornSet());
  engine::testing::tap(panel->skillTabButton);
  engine::testing::touchBegan(slot(2));
  EXPECT_EQ(panel->movingItem, nullptr);
  EXPECT_EQ(screen->itemInfoBoxes.wornItemBox->shownItem, unit->equipment[2].get());
  engine::testing::touchEnded(slot(2));
  EXPECT_EQ(wornIds(), (Ids{901, 0, 903, 0, 931, 932}));
}

// --- best equip and sort ---

TEST_F(InventoryPageTest, BestEquipWearsOnlyStrictlyPricierHeadsBodiesAndWieldableWeapons) {
  const ItemDataInfo wornHead = item(kHead, 500);
  const ItemDataInfo wornWeapon = item(kWeapon, 3000, 1);
  openPanel({item(kHead, 500),               // as dear as the worn head: stays
             item(kBody, 700), item(kBody, 900), item(kBody, 900),  // the first of the dearest wins
             item(kWeapon, 9000, 2),         // dearer, but of another family
             item(kWeapon, 2000, 1),         // wieldable, but cheaper than the worn weapon
             item(kAccessory, 99999, 31)},   // accessories are never touched
            {{0, wornHead}, {2, wornWeapon}});
  // Tell the two equal bodies apart by their positions on the page.
  const Item* firstDearBody = page->itemIcons.at(2);
  ASSERT_EQ(firstDearBody->attack, 900);
  const double attackBefore = unit->attack;
  engine::testing::tap(panel->bestEquipButton);
  tick(0.1f);
  EXPECT_EQ(wornIds(), (Ids{500, 900, 3000, 0, 0, 0}));
  EXPECT_EQ(pageIds(), (Ids{500, 700, 900, 9000, 2000, 99999}));
  EXPECT_EQ(storedIds(), pageIds());
  EXPECT_EQ(recordWornIds(), wornIds());
  EXPECT_GT(unit->attack, attackBefore);
  EXPECT_EQ(text(panel->attackLabel), DataManager::convertNumber(unit->attack));
  EXPECT_EQ(text(panel->inventoryCountLabel), "6/450");
  // A dearer head then replaces the worn one, which goes back to the page.
  userData->itemList.push_back(item(kHead, 800));
  screen->setInventoryChanged();
  engine::testing::tap(panel->bestEquipButton);
  tick(0.1f);
  EXPECT_EQ(wornIds()[0], 800);
  const Ids ids = pageIds();
  std::multiset<int> shown(ids.begin(), ids.end());
  EXPECT_EQ(shown, (std::multiset<int>{500, 500, 700, 900, 9000, 2000, 99999}));
}

TEST_F(InventoryPageTest, BestEquipWithoutAUnitDoesNothing) {
  openPanel(mixed());
  panel->forgetShownUnit();
  panel->bestEquipCallback(nullptr);
  EXPECT_EQ(pageIds(), (Ids{101, 201, 301, 302, 401, 402}));
}

TEST_F(InventoryPageTest, TheSortButtonOrdersByItemCodeAndStoresThatOrder) {
  openPanel({item(kAccessory, 1), item(kWeapon, 2, 1), item(kHead, 3, 1, 5), item(kBody, 4), item(kHead, 5, 1, 2)});
  engine::testing::tap(panel->sortButton);
  tick(0.1f);
  const Ids sorted = {5, 3, 4, 2, 1};
  EXPECT_EQ(pageIds(), sorted);
  EXPECT_EQ(storedIds(), sorted);
  for (size_t n = 0; n < page->itemIcons.size(); ++n) {
    EXPECT_EQ(page->itemIcons.at(n)->getPosition(), ItemListLayer::cellPosition(static_cast<int>(n)));
  }
}

// --- items arriving behind the page (a box opened on the board, also by a skill with no touch) ---

TEST_F(InventoryPageTest, AnItemAddedBehindTheShownPageSurvivesItsNextLayout) {
  openPanel(mixed(), wornSet());
  const auto arrives = [this](int id) {
    userData->itemList.push_back(item(kBody, id));
    screen->setInventoryChanged();
  };
  arrives(701);
  EXPECT_EQ(pageIds().back(), 701);
  EXPECT_EQ(text(panel->inventoryCountLabel), "7/450");
  EXPECT_FALSE(screen->refreshMarks.inventoryDirty);
  panel->invenSortCallback(nullptr);
  EXPECT_EQ(userData->itemList.size(), 7u);
  // On another page of the panel, too.
  engine::testing::tap(panel->skillTabButton);
  arrives(702);
  engine::testing::tap(panel->inventoryTabButton);
  drag(cell(0), cell(5));
  EXPECT_EQ(userData->itemList.size(), 8u);
  // With an item of the page in the finger: the page is rebuilt without it, and it lands once.
  pickUp(cell(1), Vec2(300, 650));
  ASSERT_NE(panel->movingItem, nullptr);
  const int dragged = panel->movingItem->attack;
  arrives(703);
  EXPECT_EQ(page->itemIcons.size(), 8u);
  EXPECT_EQ(panel->movingItem->attack, dragged);
  engine::testing::touchEnded(cell(4));
  tick(0.1f);
  std::multiset<int> stored;
  for (int id : storedIds()) stored.insert(id);
  EXPECT_EQ(stored, (std::multiset<int>{101, 201, 301, 302, 401, 402, 701, 702, 703}));
  EXPECT_EQ(storedIds(), pageIds());
  // With the panel down, the page is rebuilt when it next slides up.
  screen->showUnitDetailLayer(false);
  arrives(704);
  EXPECT_TRUE(screen->refreshMarks.inventoryDirty);
  screen->openUnitDetail(row(1));
  EXPECT_FALSE(screen->refreshMarks.inventoryDirty);
  EXPECT_EQ(pageIds().back(), 704);
}

TEST_F(InventoryPageTest, ItemsPutBackByOtherActionsOfThePanelReachThePageBeforeItsNextLayout) {
  openPanel(mixed(), wornSet());
  // A class change or a release stores the items it takes off and marks the inventory changed;
  // the page is rebuilt at the stat refresh that follows, or when its tab comes up again.
  for (const bool byTab : {false, true}) {
    SCOPED_TRACE(byTab);
    const int id = byTab ? 802 : 801;
    userData->itemList.push_back(item(kWeapon, id, 2));
    screen->refreshMarks.inventoryDirty = true;
    if (byTab) {
      engine::testing::tap(panel->skillTabButton);
      engine::testing::tap(panel->inventoryTabButton);
    } else {
      panel->updateUnitStat();
    }
    EXPECT_FALSE(screen->refreshMarks.inventoryDirty);
    EXPECT_EQ(pageIds().back(), id);
    EXPECT_TRUE(page->itemIcons.back()->isEquipLocked);
    panel->invenSortCallback(nullptr);
    EXPECT_EQ(storedIds().size(), pageIds().size());
  }
  EXPECT_EQ(text(panel->inventoryCountLabel), "8/450");
}

// --- the page's own scroll ---

TEST_F(InventoryPageTest, ADragOnEmptyCellsScrollsThePageAndItSpringsBackIntoItsBounds) {
  openPanel(mixed());
  // Down on an empty cell of the band, up by 300: the page follows and nothing is picked.
  const Vec2 from(56 + 62 * 8, 400);
  engine::testing::touchBegan(from);
  for (int i = 1; i <= 6; ++i) engine::testing::touchMoved(from + Vec2(0, 50.f * static_cast<float>(i)));
  EXPECT_EQ(panel->movingItem, nullptr);
  EXPECT_FLOAT_EQ(page->getPositionY(), 300);
  EXPECT_GE(plays(ItemListLayer::kClickSound), 2);
  engine::testing::touchEnded(from + Vec2(0, 300));
  tick(3.f);
  EXPECT_GT(page->getPositionY(), 300);
  EXPECT_LE(page->getPositionY(), ItemListLayer::kMaxScroll);
  // Pulled below its top, it springs back to 0.
  const float scrolled = page->getPositionY();
  engine::testing::touchBegan(from);
  engine::testing::touchMoved(from - Vec2(0, scrolled + 100));
  engine::testing::touchEnded(from - Vec2(0, scrolled + 100));
  tick(3.f);
  EXPECT_NEAR(page->getPositionY(), 0, 1.5);  // the spring stops at a step of 0.1
  // Closing the panel puts the page back at its rest height.
  page->setPositionY(500);
  screen->showUnitDetailLayer(false);
  EXPECT_FLOAT_EQ(page->getPositionY(), 0);
}

TEST_F(InventoryPageTest, APickUpOnAScrolledPageTakesTheIconUnderTheFinger) {
  std::vector<ItemDataInfo> many;
  for (int i = 0; i < 90; ++i) many.push_back(item(kBody, 1000 + i));
  openPanel(many);
  page->setPositionY(62 * 5);
  pickUp(cell(50), Vec2(300, 450));
  ASSERT_NE(panel->movingItem, nullptr);
  EXPECT_EQ(panel->movingItem->attack, 1050);
  engine::testing::touchEnded(cell(60));
  tick(0.1f);
  EXPECT_EQ(page->itemIcons.at(59)->attack, 1060);
  EXPECT_EQ(page->itemIcons.at(60)->attack, 1050);
  EXPECT_EQ(userData->itemList.size(), 90u);
}

TEST_F(InventoryPageTest, NothingMovesWhileTheGameIsPaused) {
  openPanel(mixed(), wornSet());
  pickUp(slot(0), Vec2(300, 650));
  ASSERT_NE(panel->movingItem, nullptr);
  dataManager->gamePaused = true;
  EXPECT_FALSE(panel->touchMoveCheck(Vec2(0, -300), Vec2(300, 350)));
  EXPECT_FALSE(panel->touchEndCheck(Vec2(300, 350)));
  EXPECT_NE(panel->movingItem, nullptr);
  dataManager->gamePaused = false;
  engine::testing::touchEnded(slot(0));
  EXPECT_EQ(wornIds(), (Ids{901, 0, 903, 0, 931, 932}));
}

}  // namespace
}  // namespace menus_test
