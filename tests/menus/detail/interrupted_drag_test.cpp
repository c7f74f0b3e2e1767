// A drag in the detail panel that never ends in a release on the inventory page: the panel closed
// by the back key, the touch taken back by the system, the main screen left. Whichever way, the
// item goes back where it came from: into the slot it was taken off, or onto the page and the stored
// inventory; the unit's record is written with it.
#include "engine/director/Director.h"
#include "inventory_fixture.h"

namespace menus_test {
namespace {

enum class Road { PanelClosed, TouchCancelled, ScreenLeft };

struct InterruptCase {
  const char* name;
  Road road;
  bool fromSlot;
};

class InterruptedDragTest : public InventoryPageTest, public ::testing::WithParamInterface<InterruptCase> {
 protected:
  void interrupt(Road road, Vec2 finger) {
    switch (road) {
      case Road::PanelClosed:
        engine::testing::pressKey(BattleScene::kBackKey);
        break;
      case Road::TouchCancelled:
        engine::testing::touchCancelled(finger);
        break;
      case Road::ScreenLeft:
        director()->replaceScene(engine::Scene::create());
        frames(2);
        break;
    }
  }
};

TEST_P(InterruptedDragTest, TheItemGoesBackWhereItCameFrom) {
  const InterruptCase& c = GetParam();
  const ItemDataInfo helmet = item(kHead, 901);
  openPanel({item(kBody, 201), item(kHead, 101), item(kWeapon, 301, 1)}, {{0, helmet}, {2, item(kWeapon, 903, 1)}});
  const int unitId = unit->unitId;
  const Vec2 finger(320, 640);
  pickUp(c.fromSlot ? slot(0) : cell(1), finger);
  ASSERT_NE(panel->movingItem, nullptr);
  const int dragged = panel->movingItem->attack;
  // The board stores every unit at a wave's end, the drag still going on.
  screen->saveAllUnitsData();
  interrupt(c.road, finger);

  // The unit's record wears what it wore before the drag, in every case.
  const UnitDataInfo record = userData->getUnitInfoByUnitID(unitId);
  EXPECT_EQ(record.equipment[0].attack, 901);
  EXPECT_EQ(record.equipment[0].part, kHead);
  // And the stored inventory holds the rest, the page-picked item included.
  std::multiset<int> stored;
  for (const ItemDataInfo& r : userData->itemList) stored.insert(r.attack);
  EXPECT_EQ(stored, (std::multiset<int>{101, 201, 301}));
  if (c.road == Road::ScreenLeft) return;

  EXPECT_EQ(panel->movingItem, nullptr);
  EXPECT_EQ(wornIds(), (std::vector<int>{901, 0, 903, 0, 0, 0}));
  EXPECT_TRUE(panel->equipSlotSprites[0]->isVisible());
  if (!c.fromSlot) {
    // Back on the cell it was picked from.
    EXPECT_EQ(pageIds(), (std::vector<int>{201, dragged, 301}));
  }
  // The next layout keeps every item.
  panel->invenSortCallback(nullptr);
  stored.clear();
  for (const ItemDataInfo& r : userData->itemList) stored.insert(r.attack);
  EXPECT_EQ(stored, (std::multiset<int>{101, 201, 301}));
  // The next drag starts clean.
  if (c.road == Road::PanelClosed) {
    engine::testing::touchEnded(finger);
    tick(0.5f);
    engine::testing::tap(row(1)->sideButton);
    tick(1.f);
    ASSERT_TRUE(panel->isOpen);
  }
  drag(slot(0), cell(0));
  EXPECT_EQ(wornIds()[0], 0);
  EXPECT_EQ(userData->itemList.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeRoadsTwoSources, InterruptedDragTest,
    ::testing::Values(InterruptCase{"SlotItemPanelClosed", Road::PanelClosed, true},
                      InterruptCase{"SlotItemTouchCancelled", Road::TouchCancelled, true},
                      InterruptCase{"SlotItemScreenLeft", Road::ScreenLeft, true},
                      InterruptCase{"PageItemPanelClosed", Road::PanelClosed, false},
                      InterruptCase{"PageItemTouchCancelled", Road::TouchCancelled, false},
                      InterruptCase{"PageItemScreenLeft", Road::ScreenLeft, false}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

TEST_F(InventoryPageTest, ASecondPickUpFirstReturnsAnItemLeftInTheFinger) {
  openPanel({item(kBody, 201), item(kHead, 101)}, {{0, item(kHead, 901)}});
  // A drag whose release never came (refused while paused, say).
  pickUp(slot(0), Vec2(320, 640));
  ASSERT_NE(panel->movingItem, nullptr);
  dataManager->gamePaused = true;
  engine::testing::touchEnded(Vec2(320, 640));
  dataManager->gamePaused = false;
  ASSERT_NE(panel->movingItem, nullptr);
  pickUp(cell(1), Vec2(320, 640));
  ASSERT_NE(panel->movingItem, nullptr);
  EXPECT_EQ(panel->movingItem->attack, 101);
  EXPECT_EQ(wornIds()[0], 901);
  engine::testing::touchEnded(cell(1));
  tick(0.1f);
  EXPECT_EQ(everywhere(), (std::multiset<int>{101, 201, 901}));
}

TEST_F(InventoryPageTest, AnItemTakenOffGoesBackToItsOwnUnitWhenTheShownUnitChanges) {
  openPanel({item(kBody, 201)}, {{0, item(kHead, 901)}});
  Unit* owner = unit;
  pickUp(slot(0), Vec2(320, 640));
  ASSERT_NE(panel->movingItem, nullptr);
  panel->nextUnitCallback(panel->nextButton);
  EXPECT_EQ(panel->movingItem, nullptr);
  ASSERT_NE(owner->equipment[0], nullptr);
  EXPECT_EQ(owner->equipment[0]->attack, 901);
  EXPECT_EQ(userData->getUnitInfoByUnitID(owner->unitId).equipment[0].attack, 901);
}

}  // namespace
}  // namespace menus_test
