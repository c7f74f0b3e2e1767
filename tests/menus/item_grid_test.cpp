// The items tab: the grid rebuilt from the stored inventory, taps on icons, selection for sale by tap,
// grade and all, the sale with its question and payment, sorting, and items arriving while it is shown.
#include <gtest/gtest.h>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus_fixture.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

using engine::Vec2;

// A stored item: the code is part x 10000 + grade x 1000 + number (accessories 41000 + number).
ItemDataInfo record(int part, int grade, int number, int level = 1, int attack = 10) {
  ItemDataInfo r;
  r.part = part;
  r.grade = grade;
  // Worked codes: record(3, 5, 7) gives 35007, while record(4, 7, 1) gives 41001, so an
  // accessory's grade is in its grade field but not in its code.
  r.itemCode = part == 4 ? 41000 + number : part * 10000 + grade * 1000 + number;
  r.reqLevel = level;
  r.attack = attack;
  return r;
}

// Prices a record through a temporary Item, so the expected totals come from the same itemPrice
// the icons use. The price is read before release gives back the reference taken by new.
double price(const ItemDataInfo& r) {
  auto* item = new Item();
  item->initWithItemDataInfo(r, false);
  const double p = item->itemPrice();
  item->release();
  return p;
}

class ItemGridTest : public menus_test::MenusTest {
 protected:
  void openItems(std::vector<ItemDataInfo> items) {
    // The records must be in place before openTab, which opens the main screen and builds the
    // icons from them.
    userData->itemList = std::move(items);
    openTab(1);
    grid = list->itemGrid;
    ASSERT_NE(grid, nullptr);
  }
  // The screen point at the centre of icon k.
  Vec2 iconPoint(size_t k) const {
    // Icon positions are relative to the grid, which sale selection lowers by 100, so the grid's
    // current y is added on every call. A point kept from before a mode change would miss its
    // icon.
    return list->getPosition() + Vec2(0, grid->getPositionY()) + list->itemIcons.at(k)->getPosition();
  }
  void tapIcon(size_t k) { engine::testing::tap(iconPoint(k)); }
  Item* icon(size_t k) const { return list->itemIcons.at(k); }
  std::vector<int> storedCodes() const {
    std::vector<int> codes;
    for (const ItemDataInfo& r : userData->itemList) codes.push_back(r.itemCode);
    return codes;
  }
  std::vector<int> iconCodes() const {
    std::vector<int> codes;
    for (const Item* i : list->itemIcons.raw()) codes.push_back(i->itemCode);
    return codes;
  }
  // The confirming (right) button of the two-button question in the main slot.
  engine::MenuItem* confirmButton() const {
    // Searches the panel for the first menu with exactly two entries and takes the second. The
    // result is null without an open popup or such a menu, so callers must check it before
    // tapping.
    PopupLayer* dialog = screen->dialogs.mainPopup.get();
    if (!dialog || !dialog->panel) return nullptr;
    for (engine::Node* child : dialog->panel->getChildren()) {
      if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu->getChildrenCount() == 2) {
        return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(1));
      }
    }
    return nullptr;
  }
  // Needs a selection, since the sell button opens no question without one. The first tick lets
  // the question finish coming in before OK is tapped. A failed ASSERT in here ends this helper
  // but not the test that called it.
  void sellAndConfirm() {
    screen->itemSellCallback(nullptr);
    ASSERT_TRUE(screen->dialogs.mainPopup);
    tick(0.6f);
    engine::MenuItem* ok = confirmButton();
    ASSERT_NE(ok, nullptr);
    engine::testing::tap(ok);
    tick(0.6f);
  }

  engine::Layer* grid = nullptr;
};

// The tests rely on this order: indices 0, 2 and 6 are the grade 3 items that are not accessories,
// 1 and 4 are accessories of grades 3 and 7, and 5 is the sole grade 1 item. Reordering them
// breaks the table of expected selections.
std::vector<ItemDataInfo> mixed() {
  return {record(1, 3, 2), record(4, 3, 5), record(2, 3, 1), record(3, 5, 7),
          record(4, 7, 1), record(1, 1, 4), record(2, 3, 9)};
}

// --- the grid and its stored order ---

TEST_F(ItemGridTest, TenItemsShowNineToARowAndAnEmptyRecordLeavesAtTheNextLayout) {
  std::vector<ItemDataInfo> items;
  for (int i = 0; i < 10; ++i) items.push_back(record(1, 1, i + 1));
  items.insert(items.begin() + 3, ItemDataInfo{});  // part 0: no icon
  items[0].isNew = true;
  openItems(items);
  ASSERT_EQ(list->itemIcons.size(), 10u);
  // Nine columns 64 apart run from x -256 to -256 + 8 * 64 = 256, so the tenth icon starts a
  // second row 64 lower.
  const float top = std::trunc(h - 134);
  EXPECT_EQ(icon(0)->getPosition(), Vec2(-256, top));
  EXPECT_EQ(icon(8)->getPosition(), Vec2(256, top));
  EXPECT_EQ(icon(9)->getPosition(), Vec2(-256, top - 64));
  EXPECT_FALSE(userData->itemList[0].isNew);  // the rebuild clears the new marks of the records
  // Opening the tab leaves the empty record stored: 11 records against 10 icons. The layout then
  // writes the inventory back from the icons, which drops a record that has none.
  EXPECT_EQ(userData->itemList.size(), 11u);
  list->sortItemIconPosition();
  EXPECT_EQ(storedCodes(), iconCodes());
  EXPECT_EQ(userData->itemList.size(), 10u);
  EXPECT_TRUE(screen->refreshMarks.inventoryDirty);
}

TEST_F(ItemGridTest, ATapBetweenIconsOrOnAnEmptySlotOnlyClearsTheTouchedMark) {
  openItems({record(1, 1, 1), record(1, 1, 2)});
  tapIcon(1);
  ASSERT_NE(list->touchedMark, nullptr);
  EXPECT_TRUE(icon(1)->selectBoxSprite->isVisible());
  EXPECT_FALSE(icon(1)->isSelected);  // outside sale selection a tap only shows it
  // The square reaches 30 points from its centre and the next one would start at 64 - 30 = 34, so
  // an offset of 32 hits neither.
  engine::testing::tap(iconPoint(1) + Vec2(32, 0));  // the gap to the next (empty) slot
  EXPECT_EQ(list->touchedMark, nullptr);
  EXPECT_FALSE(icon(1)->selectBoxSprite->isVisible());
  engine::testing::tap(iconPoint(1) + Vec2(29, -29));  // still inside the 60 x 60 square
  EXPECT_NE(list->touchedMark, nullptr);
}

// --- selection for sale ---

TEST_F(ItemGridTest, TappingAnIconTwiceInSaleSelectionSelectsThenUnselectsItWithTheTotalFollowing) {
  const auto items = mixed();
  openItems(items);
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  ASSERT_EQ(screen->itemSale.itemSellMode, 1);
  EXPECT_EQ(screen->itemSale.gradeSelectPanel->getPositionX(), dataManager->designSize.width / 2);
  EXPECT_EQ(grid->getPositionY(), -100);
  tapIcon(3);
  EXPECT_TRUE(icon(3)->isSelected);
  EXPECT_DOUBLE_EQ(screen->itemSale.saleTotal, price(items[3]));
  tapIcon(0);
  EXPECT_DOUBLE_EQ(screen->itemSale.saleTotal, price(items[3]) + price(items[0]));
  // Icon 0 was selected in between, so this second tap shows that icon 3's own price is taken off
  // rather than the whole total being cleared.
  tapIcon(3);
  EXPECT_FALSE(icon(3)->isSelected);
  EXPECT_FALSE(icon(3)->selectBoxSprite->isVisible());
  EXPECT_EQ(list->selectedItems.size(), 1u);
  EXPECT_DOUBLE_EQ(screen->itemSale.saleTotal, price(items[0]));
  EXPECT_EQ(screen->itemSale.saleTotalLabel->getString(), DataManager::convertNumber(price(items[0])));
}

TEST_F(ItemGridTest, GradeTogglesSelectByGradeAndElevenTakesEveryAccessory) {
  const auto items = mixed();
  openItems(items);
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  // The cases build on one another: each toggle acts on the selection the previous case left, so
  // their order matters.
  struct Case {
    int tag;  // grade - 1; 10 the accessories
    bool on;
    std::vector<bool> selected;
  } cases[] = {
      {2, true, {true, false, true, false, false, false, true}},   // grade 3, not the grade-3 accessory
      {10, true, {true, true, true, false, true, false, true}},    // every accessory, whatever its grade
      {2, false, {false, true, false, false, true, false, false}},  // accessories stay
      {10, false, {false, false, false, false, false, false, false}},
  };
  tapIcon(5);  // a tap selection is kept by grades that do not match it
  for (const Case& c : cases) {
    engine::MenuItemToggle* toggle = screen->itemSale.gradeToggles[static_cast<size_t>(c.tag)];
    ASSERT_NE(toggle, nullptr);
    // A tap flips the toggle, so it is tapped just when its state differs from the wanted one.
    if ((toggle->getSelectedIndex() == 1) != c.on) engine::testing::tap(toggle);
    ASSERT_EQ(toggle->getSelectedIndex() == 1, c.on);
    // Icon 5 was selected by a tap and its own grade toggle is not touched, so its price belongs
    // to the total in every case. After the third case the total covers items 5, 1 and 4.
    double total = price(items[5]);
    for (size_t k = 0; k < items.size(); ++k) {
      if (k == 5) {
        EXPECT_TRUE(icon(k)->isSelected);
        continue;
      }
      EXPECT_EQ(icon(k)->isSelected, c.selected[k]) << "tag " << c.tag << " icon " << k;
      if (c.selected[k]) total += price(items[k]);
    }
    EXPECT_DOUBLE_EQ(screen->itemSale.saleTotal, total) << "tag " << c.tag;
  }
}

TEST_F(ItemGridTest, SelectAllSelectsEverythingFromAnyModeAndASecondPressEndsSelection) {
  openItems(mixed());
  // A pass ends with selection off, so the second one can enter mode 1 through the switch.
  // Selecting all from there must move on to mode 2 and not count as the press that ends
  // selection.
  for (int startMode : {0, 1}) {
    if (startMode == 1) engine::testing::tap(screen->itemSale.sellSelectToggle);
    screen->itemSelectAllCallback(nullptr);
    EXPECT_EQ(screen->itemSale.itemSellMode, 2);
    EXPECT_EQ(screen->itemSale.sellSelectToggle->getSelectedIndex(), 1);
    EXPECT_EQ(list->selectedItems.size(), list->itemIcons.size());
    for (engine::MenuItemToggle* toggle : screen->itemSale.gradeToggles) EXPECT_EQ(toggle->getSelectedIndex(), 1);
    screen->itemSelectAllCallback(nullptr);
    EXPECT_EQ(screen->itemSale.itemSellMode, 0);
    EXPECT_TRUE(list->selectedItems.empty());
    EXPECT_EQ(screen->itemSale.saleTotal, 0);
    EXPECT_EQ(screen->itemSale.gradeSelectPanel->getPositionX(), -2000);
    EXPECT_EQ(grid->getPositionY(), 0);
    for (engine::MenuItemToggle* toggle : screen->itemSale.gradeToggles) EXPECT_EQ(toggle->getSelectedIndex(), 0);
    for (const Item* i : list->itemIcons.raw()) EXPECT_FALSE(i->selectBoxSprite->isVisible());
  }
}

// Closing the tab view ends sale mode the same way the switch does: a selection left behind would be
// sold by the next sale.
TEST_F(ItemGridTest, ClosingTheTabViewClearsTheSaleSelectionAndTheGradeToggles) {
  openItems(mixed());
  screen->itemSelectAllCallback(nullptr);
  ASSERT_FALSE(list->selectedItems.empty());
  screen->showTapMenuContents(false, 0);
  EXPECT_EQ(screen->itemSale.itemSellMode, 0);
  EXPECT_TRUE(list->selectedItems.empty());
  EXPECT_EQ(screen->itemSale.saleTotal, 0);
  for (engine::MenuItemToggle* toggle : screen->itemSale.gradeToggles) EXPECT_EQ(toggle->getSelectedIndex(), 0);
  for (const Item* i : list->itemIcons.raw()) EXPECT_FALSE(i->selectBoxSprite->isVisible());
}

TEST_F(ItemGridTest, TheSwitchOffClearsEveryMarkAndTheScrollBoundFollowsThePanel) {
  openItems(mixed());
  // With a design height of 1136, for example, the bound is 3200 - 1136 + 290 = 2354, and 2454
  // while the panel is open, because the grid then hangs 100 lower.
  const int plain = static_cast<int>((3200.f - h) + 290.f);
  EXPECT_EQ(list->maxScroll, plain);
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  EXPECT_EQ(list->maxScroll, static_cast<int>((3200.f - h) + 290.f + 100.f));
  tapIcon(0);
  tapIcon(1);
  // Toggle 0 is grade 1 and adds icon 5 to the two tapped ones, so the switch has to clear marks
  // made both ways.
  engine::testing::tap(screen->itemSale.gradeToggles[0]);
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  EXPECT_EQ(screen->itemSale.itemSellMode, 0);
  EXPECT_EQ(list->maxScroll, plain);
  EXPECT_TRUE(list->selectedItems.empty());
  EXPECT_EQ(screen->itemSale.saleTotalLabel->getString(), DataManager::convertNumber(0));
  EXPECT_EQ(screen->itemSale.gradeToggles[0]->getSelectedIndex(), 0);
  for (const Item* i : list->itemIcons.raw()) EXPECT_FALSE(i->isSelected || i->selectBoxSprite->isVisible());
}

// --- the sale ---

TEST_F(ItemGridTest, TheSellButtonAsksNothingWhileNothingIsSelected) {
  openItems(mixed());
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  screen->itemSellCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
}

TEST_F(ItemGridTest, SellingSlotsTwoAndFivePaysTheirOrbsAndTheRestCloseUpInReadingOrder) {
  std::vector<ItemDataInfo> items;
  // Different numbers keep the twelve codes distinct, so the order can be checked by code. Items 1
  // and 4, the ones sold, are 22002 and 21005.
  for (int i = 0; i < 12; ++i) items.push_back(record(1 + i % 3, 1 + i % 4, i + 1, 1 + i));
  openItems(items);
  userData->setOrbs(100);
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  tapIcon(1);
  tapIcon(4);
  const double total = price(items[1]) + price(items[4]);
  ASSERT_DOUBLE_EQ(screen->itemSale.saleTotal, total);
  sellAndConfirm();
  // The balance is expected as a float rounded down to whole orbs: a sum of 163.7 would leave 163.
  // Starting from 100 shows that the sale adds to the balance instead of replacing it.
  EXPECT_DOUBLE_EQ(userData->getOrbs(), std::floor(static_cast<float>(100 + total)));
  EXPECT_EQ(screen->itemSale.saleTotal, 0);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(screen->itemSale.itemSellMode, 1);  // the player can go on selecting
  std::vector<int> left;
  for (size_t k = 0; k < items.size(); ++k) {
    if (k != 1 && k != 4) left.push_back(items[k].itemCode);
  }
  EXPECT_EQ(iconCodes(), left);
  EXPECT_EQ(storedCodes(), left);
  const float top = std::trunc(h - 134);
  // Ten icons are left. Icon 1 is the former item 2, moved into the gap, and icons 8 and 9 are the
  // former items 10 and 11, on either side of the row break.
  EXPECT_EQ(icon(1)->getPosition(), Vec2(-256 + 64, top));
  EXPECT_EQ(icon(8)->getPosition(), Vec2(256, top));
  EXPECT_EQ(icon(9)->getPosition(), Vec2(-256, top - 64));
  // A second confirmation, were it to arrive, pays nothing more.
  screen->pop_sellItemCallback(nullptr);
  EXPECT_DOUBLE_EQ(userData->getOrbs(), std::floor(static_cast<float>(100 + total)));
  EXPECT_EQ(storedCodes(), left);
}

TEST_F(ItemGridTest, ATapAfterSellingTheLastTouchedIconTouchesNothingFreed) {
  openItems(mixed());
  tapIcon(2);  // the touched mark is on icon 2
  ASSERT_NE(list->touchedMark, nullptr);
  screen->itemSelectAllCallback(nullptr);
  EXPECT_EQ(list->touchedMark, nullptr);
  sellAndConfirm();
  EXPECT_TRUE(list->itemIcons.empty());
  EXPECT_TRUE(userData->itemList.empty());
  EXPECT_EQ(list->touchedMark, nullptr);
  // The extra 100 equals the shift of the grid in sale selection, so the tap aims at the centre of
  // the first slot, where an icon stood before the sale.
  engine::testing::tap(list->getPosition() + Vec2(-256, std::trunc(h - 134) - 100));
  EXPECT_EQ(list->touchedMark, nullptr);
}

TEST_F(ItemGridTest, SortingEndsSelectionAndOrdersHeadsBodiesWeaponsAccessoriesByCode) {
  openItems(mixed());
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  tapIcon(0);
  tapIcon(4);
  screen->itemSortCallback(nullptr);
  EXPECT_EQ(screen->itemSale.itemSellMode, 0);
  EXPECT_EQ(screen->itemSale.gradeSelectPanel->getPositionX(), -2000);
  EXPECT_TRUE(list->selectedItems.empty());
  EXPECT_EQ(screen->itemSale.saleTotal, 0);
  for (const Item* i : list->itemIcons.raw()) EXPECT_FALSE(i->isSelected);
  // Ascending codes already give the part order, since the part is the leading digit. Accessories
  // follow their number alone: 41001 has grade 7 and still comes before 41005 of grade 3.
  const std::vector<int> sorted = {11004, 13002, 23001, 23009, 35007, 41001, 41005};
  EXPECT_EQ(iconCodes(), sorted);
  EXPECT_EQ(storedCodes(), sorted);
}

// --- items arriving while the grid is shown ---

TEST_F(ItemGridTest, AnItemAddedBehindTheShownGridSurvivesItsNextLayout) {
  openItems(mixed());
  engine::testing::tap(screen->itemSale.sellSelectToggle);
  tapIcon(0);
  // A box opened on the board (also by a skill, with no touch) stores its item and tells the screen.
  userData->itemList.push_back(record(3, 9, 3));
  screen->setInventoryChanged();
  EXPECT_EQ(list->itemIcons.size(), 8u);
  EXPECT_FALSE(screen->refreshMarks.itemTabDirty);
  // The old build's selection is gone with it, so that nothing is paid for a record that stays.
  EXPECT_TRUE(list->selectedItems.empty());
  EXPECT_EQ(screen->itemSale.saleTotal, 0);
  screen->itemSortCallback(nullptr);
  // Sorting writes the records back from the icons, so a new record without an icon would be lost
  // here. Its code 39003 sorts after 35007 and before the accessories, which is index 5.
  EXPECT_EQ(userData->itemList.size(), 8u);
  EXPECT_EQ(list->itemIcons.back()->itemCode, 41005);
  EXPECT_EQ(list->itemIcons.at(5)->itemCode, 39003);
}

TEST_F(ItemGridTest, AnItemAddedWhileAnotherTabIsOpenAppearsWhenTheItemsTabOpens) {
  openItems(mixed());
  screen->showTapMenuContents(true, 0);
  userData->itemList.push_back(record(3, 9, 3));
  screen->setInventoryChanged();
  // With tab 0 open the change just sets the mark. The list keeps its seven old icons until
  // opening the items tab rebuilds it and clears the mark.
  EXPECT_TRUE(screen->refreshMarks.itemTabDirty);
  EXPECT_EQ(list->itemIcons.size(), 7u);
  screen->showTapMenuContents(true, 1);
  EXPECT_EQ(list->itemIcons.size(), 8u);
  EXPECT_FALSE(screen->refreshMarks.itemTabDirty);
}

}  // namespace
