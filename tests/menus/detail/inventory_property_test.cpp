// Seeded random runs of 200 item operations through the detail panel and the items tab: taking off,
// dropping onto the equipment area, swapping slots, moving within the grid, best equip, sorting,
// selling on the items tab, boxes opened behind the page (also mid-drag), the panel closed and the
// touch cancelled mid-drag, other units shown. After every step each item is in exactly one place
// (the stored inventory, which the page shows item for item, or worn by one unit whose record says
// so, or sold with its orbs paid), and the save reloads to the same.
#include <random>

#include "engine/menus/MenuItemSprite.h"
#include "inventory_fixture.h"
#include "model/save/SaveFormat.h"

namespace menus_test {
namespace {

class InventoryPropertyTest : public InventoryPageTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  ItemDataInfo make(int id) {
    const int part = 1 + id % 4;
    static constexpr int kWeaponKinds[] = {1, 2, 3};
    static constexpr int kAccessoryKinds[] = {0, 31, 32, 33};
    const int kind = part == kWeapon ? kWeaponKinds[random() % 3] : part == kAccessory ? kAccessoryKinds[random() % 4] : 0;
    return item(part, 1000 + id, kind, 1 + id % 10);
  }

  std::vector<Unit*> roster() const {
    std::vector<Unit*> units;
    for (int i = 0; i < list->rowCount; ++i) {
      if (Unit* u = row(static_cast<size_t>(i))->rowUnit) units.push_back(u);
    }
    return units;
  }

  // A point on the screen for one of the visible cells with an icon, if any.
  bool visibleIcon(Vec2& at) {
    const size_t shown = std::min<size_t>(page->itemIcons.size(), 36);
    if (shown == 0) return false;
    at = cell(static_cast<int>(random() % shown));
    return true;
  }
  Vec2 anyCell() { return cell(static_cast<int>(random() % 36)); }
  Vec2 anyEquipPoint() {
    return random() % 3 == 0 ? Vec2(40.f + static_cast<float>(random() % 560), 680.f + static_cast<float>(random() % 300))
                             : slot(static_cast<int>(random() % 6));
  }
  Vec2 anyTarget() { return random() % 2 == 0 ? anyCell() : anyEquipPoint(); }
  void reopen(size_t index) {
    screen->showTapMenuContents(true, 0);
    screen->openUnitDetail(row(index));
    tick(0.6f);
    unit = panel->shownUnit();
  }

  void sellSome(std::multiset<int>& owned, std::multiset<int>& sold, double& paid) {
    const size_t index = static_cast<size_t>(panel->detailRow->rowIndex);
    screen->showUnitDetailLayer(false);
    tick(0.4f);
    screen->showTapMenuContents(true, 1);
    TapMenuList* items = screen->tabView.tabLists[1];
    if (screen->itemSale.itemSellMode == 0) screen->itemSelectToggleCallback(nullptr);
    for (int k = 0; k < 3 && !items->itemIcons.empty(); ++k) {
      const Item* icon = items->itemIcons.at(random() % items->itemIcons.size());
      const Vec2 at = items->getPosition() + Vec2(0, items->itemGrid->getPositionY()) + icon->getPosition();
      if (at.y > 200 && at.y < h - 220) engine::testing::tap(at);
    }
    double expected = 0;
    for (const Item* icon : items->selectedItems.raw()) {
      expected += icon->itemPrice();
      sold.insert(icon->attack);
      owned.erase(owned.find(icon->attack));
    }
    const double before = userData->getOrbs();
    screen->pop_sellItemCallback(nullptr);
    EXPECT_NEAR(userData->getOrbs() - before, std::floor(static_cast<float>(expected)), 1.0);
    paid += userData->getOrbs() - before;
    if (screen->itemSale.itemSellMode != 0) screen->itemSelectToggleCallback(nullptr);
    reopen(index);
  }

  std::mt19937 random;
};

TEST_P(InventoryPropertyTest, TwoHundredOperationsNeitherLoseNorDuplicateAnItem) {
  const unsigned seed = GetParam();
  random.seed(seed);
  int nextId = 0;
  std::vector<ItemDataInfo> start;
  for (; nextId < 30; ++nextId) start.push_back(make(nextId));
  userData->setOrbs(0);
  openPanel(start);
  std::multiset<int> owned;
  for (const ItemDataInfo& r : start) owned.insert(r.attack);
  std::multiset<int> sold;
  double paid = 0;
  int equipped = 0;

  for (int step = 0; step < 200; ++step) {
    const int op = static_cast<int>(random() % 12);
    Vec2 from;
    switch (op) {
      case 0:  // take off onto the grid
        drag(slot(static_cast<int>(random() % 6)), anyCell());
        break;
      case 1:  // an icon onto the equipment area
        if (visibleIcon(from)) drag(from, anyEquipPoint());
        break;
      case 2:  // slot to slot
        drag(slot(static_cast<int>(random() % 6)), slot(static_cast<int>(random() % 6)));
        break;
      case 3:  // within the grid
        if (visibleIcon(from)) drag(from, anyCell());
        break;
      case 4:
        engine::testing::tap(panel->bestEquipButton);
        tick(0.1f);
        break;
      case 5:
        engine::testing::tap(panel->sortButton);
        tick(0.1f);
        break;
      case 6:
        sellSome(owned, sold, paid);
        break;
      case 7:  // a box opened on the board behind the page
      case 8:  // ... while an item is in the finger
        if (userData->itemList.size() < 440) {
          const bool midDrag = op == 8 && visibleIcon(from);
          if (midDrag) pickUp(random() % 2 ? from : slot(static_cast<int>(random() % 6)), Vec2(320, 640));
          userData->itemList.push_back(make(nextId));
          owned.insert(1000 + nextId);
          ++nextId;
          screen->setInventoryChanged();
          if (midDrag) {
            const Vec2 to = anyTarget();
            engine::testing::touchMoved(to);
            engine::testing::touchEnded(to);
            tick(0.1f);
          }
        }
        break;
      case 9: {  // the panel closed by the back key mid-drag, and opened again
        const size_t index = static_cast<size_t>(panel->detailRow->rowIndex);
        pickUp(visibleIcon(from) && random() % 2 ? from : slot(static_cast<int>(random() % 6)), Vec2(320, 640));
        engine::testing::pressKey(BattleScene::kBackKey);
        engine::testing::touchEnded(Vec2(320, 640));
        tick(0.4f);
        reopen(index);
        break;
      }
      case 10:  // the touch taken back by the system mid-drag
        pickUp(visibleIcon(from) && random() % 2 ? from : slot(static_cast<int>(random() % 6)), anyTarget());
        engine::testing::touchCancelled(Vec2(320, 640));
        break;
      case 11:  // another unit
        panel->nextUnitCallback(random() % 2 ? panel->nextButton : panel->prevButton);
        unit = panel->shownUnit();
        break;
    }
    const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + std::to_string(op);
    ASSERT_EQ(panel->movingItem, nullptr) << where;
    ASSERT_TRUE(panel->isOpen) << where;
    // The page shows the stored inventory, item for item, in order.
    ASSERT_EQ(pageIds(), storedIds()) << where;
    // Each owned item is stored or worn by exactly one unit, whose record wears it too.
    const std::vector<int> stored = storedIds();
    std::multiset<int> found(stored.begin(), stored.end());
    for (const Unit* u : roster()) {
      const UnitDataInfo record = userData->getUnitInfoByUnitID(u->unitId);
      for (size_t j = 0; j < 6; ++j) {
        const Item* worn = u->equipment[j].get();
        ASSERT_EQ(worn ? worn->attack : 0, record.equipment[j].part != 0 ? record.equipment[j].attack : 0) << where;
        if (!worn) continue;
        found.insert(worn->attack);
        ++equipped;
        // Weapons of another family are never worn.
        if (worn->part == kWeapon) {
          ASSERT_EQ(worn->equipKind, u->equipKind) << where;
        }
        ASSERT_EQ(worn->part, j < 3 ? static_cast<int>(j) + 1 : kAccessory) << where;
      }
    }
    ASSERT_EQ(found, owned) << where;
    ASSERT_LE(userData->itemList.size(), 450u) << where;
    // The save holds the same inventory and the same worn items.
    const auto decoded = decodeSaveContent(encodeSaveContent(userData->toSaveContent()));
    ASSERT_TRUE(decoded.has_value()) << where;
    ASSERT_EQ(decoded->itemList, userData->itemList) << where;
    ASSERT_EQ(decoded->unitList.size(), userData->unitList.size()) << where;
    for (size_t u = 0; u < userData->unitList.size(); ++u) {
      ASSERT_EQ(decoded->unitList[u].equipment, userData->unitList[u].equipment) << where;
    }
  }
  // (The battle under the tab view pays orbs of its own while the clock runs; each sale is checked
  // where it happens.)
  EXPECT_GT(paid, 0) << "seed " << seed;
  EXPECT_FALSE(sold.empty()) << "seed " << seed;
  EXPECT_GT(nextId, 30) << "seed " << seed;
  EXPECT_GT(equipped, 0) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, InventoryPropertyTest, ::testing::Values(3u, 11u, 2026u));

}  // namespace
}  // namespace menus_test
