// The items tab as the player sees it in sale selection, drawn offscreen and held to a golden picture:
// the grade panel above the grid, icons of every part and several grades, some marked for sale.
#include "engine/testing/Screenshot.h"
#include "menus_fixture.h"
#include "model/player/UserData.h"

namespace {

using Kind = engine::OffscreenCanvas::Kind;

class ItemGridPictureTest : public menus_test::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Drawn at half size, which keeps the pictures small.
    engine::testing::useView("items tab", engine::Size(320, 568), engine::Size(640, 1136));
  }
};

TEST_F(ItemGridPictureTest, TheGridInSaleSelection) {
  userData->itemList.clear();
  for (int i = 0; i < 30; ++i) {
    ItemDataInfo item;
    item.part = 1 + i % 4;
    item.grade = 1 + i % 10;
    item.itemCode = item.part == 4 ? 41000 + 1 + i % 9 : item.part * 10000 + item.grade * 1000 + 1 + i % 9;
    item.reqLevel = 1 + i;
    item.attack = 5 + i;
    userData->itemList.push_back(item);
  }
  openTab(1);
  screen->itemSelectToggleCallback(nullptr);
  list->selectItemByGrade(2, true);
  list->selectItemByGrade(11, true);
  frames(2);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(
      picture, std::string(KESTOR_SOURCE_DIR) + "/tests/menus/golden/items_tab_sale_selection.png"));
}

}  // namespace
