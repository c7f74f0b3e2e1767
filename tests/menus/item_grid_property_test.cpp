// Seeded random runs of item operations on the items tab (taps for sale, grade and full selection,
// sales, sorts, items arriving from boxes, the tab closed and opened again): after every step each item
// is in exactly one place, on the grid and in the stored inventory or sold with its orbs paid, and the
// save reloads to the same inventory.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine/testing/InputHelpers.h"
#include "menus_fixture.h"
#include "model/player/UserData.h"
#include "model/save/SaveFormat.h"

namespace {

using engine::Vec2;

class ItemGridPropertyTest : public menus_test::MenusTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Every item carries its own attack value as an identity.
  ItemDataInfo make(int id) {
    ItemDataInfo r;
    r.part = 1 + id % 4;
    r.grade = 1 + (id / 4) % 10;
    r.itemCode = r.part == 4 ? 41000 + 1 + id % 50 : r.part * 10000 + r.grade * 1000 + 1 + id % 17;
    r.reqLevel = 1 + id % 40;
    r.attack = 1000 + id;
    return r;
  }
  static std::multiset<int> ids(const std::vector<ItemDataInfo>& records) {
    std::multiset<int> out;
    for (const ItemDataInfo& r : records) out.insert(r.attack);
    return out;
  }
};

TEST_P(ItemGridPropertyTest, TwoHundredRandomOperationsNeitherLoseNorDuplicateAnItem) {
  {
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    int nextId = 0;
    std::vector<ItemDataInfo> start;
    for (; nextId < 40; ++nextId) start.push_back(make(nextId));
    userData->itemList = start;
    userData->setOrbs(0);
    openTab(1);
    std::multiset<int> owned = ids(start);
    std::multiset<int> sold;
    double paid = 0;
    for (int step = 0; step < 200; ++step) {
      const int op = static_cast<int>(random() % 8);
      const size_t icons = list->itemIcons.size();
      switch (op) {
        case 0:
        case 1:  // a tap on an icon (information, or marking while selection is on)
          if (icons > 0) {
            const Item* icon = list->itemIcons.at(random() % icons);
            const Vec2 at = list->getPosition() + Vec2(0, list->itemGrid->getPositionY()) + icon->getPosition();
            if (at.y > 200 && at.y < h - 220) engine::testing::tap(at);
          }
          break;
        case 2:
          screen->itemSelectToggleCallback(nullptr);
          break;
        case 3:
          if (screen->itemSale.itemSellMode != 0) list->selectItemByGrade(1 + static_cast<int>(random() % 11), random() % 2 == 0);
          else screen->itemSelectAllCallback(nullptr);
          break;
        case 4: {  // a sale of whatever is selected
          double expected = 0;
          for (const Item* icon : list->itemIcons.raw()) {
            if (!list->selectedItems.contains(icon)) continue;
            expected += icon->itemPrice();
            sold.insert(icon->attack);
            owned.erase(owned.find(icon->attack));
          }
          const double before = userData->getOrbs();
          screen->pop_sellItemCallback(nullptr);
          paid += userData->getOrbs() - before;
          EXPECT_NEAR(userData->getOrbs() - before, std::floor(static_cast<float>(expected)), 1.0);
          break;
        }
        case 5:
          screen->itemSortCallback(nullptr);
          break;
        case 6:  // a box opened on the board while the grid may be shown
          if (userData->itemList.size() < TapMenuList::kItemSlots) {
            userData->itemList.push_back(make(nextId));
            owned.insert(1000 + nextId);
            ++nextId;
            screen->setInventoryChanged();
          }
          break;
        case 7:  // the tab closed and opened again
          screen->showTapMenuContents(false, -1);
          screen->showTapMenuContents(true, 1);
          break;
      }
      ASSERT_EQ(ids(userData->itemList), owned) << "seed " << seed << " step " << step << " op " << op;
      std::vector<ItemDataInfo> shown;
      for (const Item* icon : list->itemIcons.raw()) shown.push_back(UserData::getItemDataInfo(icon));
      ASSERT_EQ(ids(shown), owned) << "seed " << seed << " step " << step << " op " << op;
      for (const Item* icon : list->selectedItems.raw()) ASSERT_TRUE(list->itemIcons.contains(icon));
    }
    EXPECT_DOUBLE_EQ(userData->getOrbs(), paid);
    EXPECT_FALSE(sold.empty()) << "seed " << seed;
    EXPECT_GT(nextId, 40) << "seed " << seed;
    // The save holds the same inventory, in the grid's order.
    list->sortItemIconPosition();
    const auto decoded = decodeSaveContent(encodeSaveContent(userData->toSaveContent()));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->itemList, userData->itemList) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ItemGridPropertyTest, ::testing::Values(1u, 7u, 2026u));

}  // namespace
