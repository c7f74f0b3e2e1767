// The item information box: what it shows for items of each part and kind, and where the items tab
// places it under the finger.
#include <gtest/gtest.h>

#include "engine/sheets/Sprite.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus/ItemInfoLayer.h"
#include "menus/RowParts.h"
#include "menus_fixture.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace {

using engine::Vec2;

class ItemInfoBoxTest : public menus_test::MenusTest {
 protected:
  // Builds an item by hand and leaves it to the autorelease pool, so no caller releases it. The
  // code follows part and grade, as 33001 for part 3 and grade 3, while accessories share 41001.
  Item* item(int part, int kind, int grade) {
    auto* made = new Item();
    made->init();
    made->part = part;
    made->equipKind = kind;
    made->grade = grade;
    made->itemCode = part == 4 ? 41001 : part * 10000 + grade * 1000 + 1;
    made->reqLevel = 1;
    made->autorelease();
    return made;
  }
  // A bar after each label keeps empty lines visible: one line of text and two empty ones read as
  // the text and three bars.
  static std::string lines(const ItemInfoLayer* box) {
    std::string out;
    for (const engine::Label* line : box->statLines) out += line->getString() + "|";
    return out;
  }
  static std::vector<int> shownIcons(const ItemInfoLayer* box) {
    std::vector<int> out;
    for (int i = 0; i < ItemInfoLayer::kStatIcons; ++i) {
      if (box->statIcons[static_cast<size_t>(i)]->isVisible()) out.push_back(i);
    }
    return out;
  }
};

TEST_F(ItemInfoBoxTest, PartKindAndStatLinesFollowTheItem) {
  openTab(1);
  ItemInfoLayer* box = screen->itemInfoBoxes.touchedItemBox;
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->boxBackground, nullptr);
  const std::string n = DataManager::convertNumber(40);
  // A row holds the item's fields, then the text numbers for part and kind, the stat lines and the
  // indices of the icons shown. The first four rows find the kind text at 23017 + kind, so kind 8
  // gives 23025, while the accessory of kind 32 gets 23017.
  struct Case {
    int part, kind;
    int attack, def0, hp, passive;
    int partText, kindText;
    std::string lines;
    std::vector<int> icons;
  } cases[] = {
      {3, 2, 40, 0, 0, 0, 23015, 23019, rows::text(20003) + n + "|||", {1}},     // a staff
      {3, 8, 40, 0, 0, 0, 23015, 23025, rows::text(20002) + n + "|||", {0}},     // kinds 7-10 use the sword
      {3, 5, 40, 0, 0, 0, 23015, 23022, rows::text(20005) + n + "|||", {3}},
      {2, 0, 0, 0, 40, 0, 23014, 23017, rows::text(20011) + n + "|||", {9}},     // only hit points
      {4, 32, 0, 40, 0, 73001, 23016, 23017,
       rows::text(20006) + n + "|" + Unit::getPassiveName(73001) + "||", {4, 11}},  // a passive has no number
  };
  for (const Case& c : cases) {
    Item* shown = item(c.part, c.kind, 3);
    shown->attack = c.attack;
    shown->defence[0] = c.def0;
    shown->hp = c.hp;
    shown->passiveId = c.passive;
    box->updateItemInfo(shown, Vec2(300, 400));
    EXPECT_EQ(box->getPosition(), Vec2(300, 400));
    EXPECT_EQ(box->shownItem, shown);
    const std::string info = Item::getGradeNameByItemGrade(3) + rows::text(23011) + "\n" + rows::text(c.partText) +
                             "\n" + rows::text(c.kindText) + "\n";
    EXPECT_EQ(box->itemInfoLabel->getString(), info) << c.part << "/" << c.kind;
    EXPECT_EQ(lines(box), c.lines) << c.part << "/" << c.kind;
    EXPECT_EQ(shownIcons(box), c.icons) << c.part << "/" << c.kind;
    // Whichever icon a case shows first has to stand at the place of the first line, so the
    // position depends on the line and not on the icon's index.
    EXPECT_EQ(box->statIcons[static_cast<size_t>(c.icons[0])]->getPosition(), Vec2(4, 116));
    EXPECT_EQ(box->itemPriceLabel->getString(), DataManager::convertNumber(shown->itemPrice()));
    EXPECT_EQ(box->itemNameLabel->getColor(), Item::getColorByItemGrade(3));
  }
  // Hiding only moves the box; it keeps what it showed.
  const std::string before = lines(box);
  box->updateItemInfo(nullptr, Vec2(-2000, 0));
  EXPECT_EQ(box->getPosition(), Vec2(-2000, 0));
  EXPECT_EQ(lines(box), before);
  ASSERT_NE(screen->itemInfoBoxes.wornItemBox, nullptr);
  EXPECT_TRUE(screen->itemInfoBoxes.wornItemBox->wornCaption->isVisible());
  EXPECT_FALSE(box->wornCaption->isVisible());
}

TEST_F(ItemInfoBoxTest, ATapOnAnIconOpensTheBoxBesideTheFingerAndTheNextTouchHidesIt) {
  // The records share one code, so the test tells the icons apart by pointer. Forty items fill
  // four rows of nine and part of a fifth, where icon 36 is the first.
  for (int i = 0; i < 40; ++i) {
    ItemDataInfo r;
    r.part = 1;
    r.grade = 1;
    r.itemCode = 11001;
    r.reqLevel = 1 + i;
    userData->itemList.push_back(r);
  }
  openTab(1);
  const float w = dataManager->designSize.width;
  struct Case {
    size_t icon;
  } cases[] = {{0}, {8}, {36}};
  for (const Case& c : cases) {
    const Vec2 at = list->getPosition() + Vec2(0, list->itemGrid->getPositionY()) +
                    list->itemIcons.at(c.icon)->getPosition();
    engine::testing::tap(at);
    ItemInfoLayer* box = screen->itemInfoBoxes.touchedItemBox;
    EXPECT_EQ(box->shownItem, list->itemIcons.at(c.icon));
    // The box stands 160 right of the finger, or at w - 160 when the finger is within 290 of the
    // right edge: on a width of 640, x 576 gives 480 and x 64 gives 224. Its y is 190 below the
    // finger, or 200 above it for a finger lower than 320: y 700 gives 510, y 300 gives 500.
    const float x = at.x > w - 290 ? std::trunc(w - 160) : std::trunc(at.x + 160);
    const float y = at.y < 320 ? std::trunc(at.y + 200) : std::trunc(at.y - 190);
    EXPECT_EQ(box->getPosition(), Vec2(x, y)) << c.icon;
  }
  // This point near the top of the screen is away from the icons, so the touch opens no new box; x
  // -2000 is the hidden position.
  engine::testing::tap(Vec2(w / 2, h - 60));
  EXPECT_EQ(screen->itemInfoBoxes.touchedItemBox->getPositionX(), -2000);
}

}  // namespace
