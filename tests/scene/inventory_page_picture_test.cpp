// The detail panel's inventory page as the player sees it, held to a golden picture: a unit wearing
// a head, a body, a weapon and two accessories (grade badges on the slots), and a grid of items
// with a weapon of another family marked red, and one item in the finger over the grid.
#include "engine/testing/InputHelpers.h"
#include "engine/testing/Screenshot.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

ItemDataInfo record(int part, int number, int grade, int kind = 0) {
  ItemDataInfo r;
  r.part = part;
  r.grade = grade;
  r.itemCode = part == 4 ? 41000 + number : part * 10000 + grade * 1000 + number;
  r.equipKind = kind;
  r.reqLevel = 1;
  r.attack = 10 * number;
  return r;
}

class InventoryPagePictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::testing::useView("inventory page", engine::Size(320, 568), engine::Size(640, 1136));
    userData->tutorialStep = 100;
  }
};

TEST_F(InventoryPagePictureTest, AUnitsSlotsAboveTheGrid) {
  userData->itemList.clear();
  for (int n = 1; n <= 14; ++n) userData->itemList.push_back(record(1 + n % 4, n, 1 + n % 10, n % 4 == 2 ? 1 + n % 3 : 0));
  // The second unit of the new game (a soldier) wears five items.
  const ItemDataInfo worn[] = {record(1, 3, 5), record(2, 7, 2), record(3, 4, 8, 1), record(4, 12, 10, 31),
                               record(4, 20, 3, 32)};
  const int slots[] = {0, 1, 2, 3, 5};
  for (int i = 0; i < 5; ++i) userData->unitList[1].equipment[static_cast<size_t>(slots[i])] = worn[i];

  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(2.f);
  screen->showTapMenuContents(true, 0);
  frames(1);
  engine::testing::tap(screen->tabView.tabLists[0]->menuObjList.at(1)->sideButton);
  tick(1.f);
  UnitDetailLayer* panel = screen->detailPanel;
  ASSERT_TRUE(panel && panel->isOpen);
  ASSERT_EQ(panel->shownUnit()->equipKind, 1);
  ASSERT_EQ(panel->itemList()->itemIcons.size(), 14u);
  // An item picked from the grid hangs beside the finger.
  engine::testing::touchBegan(engine::Vec2(56 + 62 * 2, 561));
  engine::testing::touchMoved(engine::Vec2(420, 420));
  ASSERT_NE(panel->movingItem, nullptr);
  frames(1);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("detail_panel_inventory")));
  engine::testing::touchEnded(engine::Vec2(420, 420));
}

}  // namespace
}  // namespace scene_test
