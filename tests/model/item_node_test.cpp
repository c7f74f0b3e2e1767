// Items built from generation indexes, stored records and copies, with their icons and marks.
#include <gtest/gtest.h>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/display/NodeParts.h"
#include "unit_node_fixture.h"

namespace {

class ItemNodeTest : public model_test::UnitNodeTest {
 protected:
  void SetUp() override {
    UnitNodeTest::SetUp();
    // Pictures are found by frame name, so they must be registered before a test builds an item;
    // an item whose picture is missing gets no icon and none of the marks that hang on it.
    registerItemArt();
  }

  // The index holds the part and the item number: 10001 is part 1, number 1. The grade is passed
  // separately.
  static engine::RefPtr<Item> generated(int genIndex, int grade) {
    return createWith<Item>(&Item::initWithGenIndex, genIndex, grade);
  }
  // Without sprites the item still gets its values, name and picture name, but no child nodes.
  static engine::RefPtr<Item> stored(const ItemDataInfo& record, bool withSprites) {
    return createWith<Item>(&Item::initWithItemDataInfo, record, withSprites);
  }
};

// A consistent record for other tests to use or spoil: code 24013 is part 2, grade 4, number 13,
// which agrees with the part and grade fields.
ItemDataInfo bodyRecord() {
  ItemDataInfo record;
  record.isNew = true;
  record.itemCode = 24013;
  record.part = 2;
  record.equipKind = 0;
  record.grade = 4;
  record.reqLevel = 1116;
  record.hp = 67420;
  record.attack = 0;
  record.defence = {0, 6, 0, 4};
  record.critical = 0;
  record.speed = 0;
  record.passiveId = 0;
  return record;
}

TEST_F(ItemNodeTest, GeneratedHeadWithItsIconAndMarks) {
  auto head = generated(10001, 3);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->part, 1);
  // The code is part * 10000 + grade * 1000 + number: 10000 + 3000 + 1.
  EXPECT_EQ(head->itemCode, 13001);
  EXPECT_EQ(head->grade, 3);
  EXPECT_EQ(head->originSlot, -99);
  EXPECT_EQ(head->spriteName, "item_head017.png");
  EXPECT_EQ(head->getImageFileName(), "item_head017.png");
  // The text's id is 50000 + part * 1000 + number, without the grade. The lookup answers with
  // "error: " and the id here, which lets the test see which text was asked for.
  EXPECT_EQ(head->itemName, "error: 51001");

  ASSERT_TRUE(head->iconSprite);
  EXPECT_EQ(head->iconSprite->getParent(), head.get());
  EXPECT_EQ(head->iconSprite->getLocalZOrder(), 2);
  EXPECT_EQ(head->iconSprite->getSpriteFrameName(), "item_head017.png");
  ASSERT_TRUE(head->shadowSprite);
  EXPECT_EQ(head->shadowSprite->getParent(), head.get());
  // Below the icon's order of 2, so the shadow is drawn under it.
  EXPECT_EQ(head->shadowSprite->getLocalZOrder(), 1);
  EXPECT_EQ(head->shadowSprite->getSpriteFrameName(), "item_shadow.png");
  ASSERT_TRUE(head->partIconSprite);
  EXPECT_EQ(head->partIconSprite->getSpriteFrameName(), "type_head.png");
  EXPECT_EQ(head->partIconSprite->getPosition(), engine::Vec2(-22, 22));

  ASSERT_TRUE(head->lockSprite);
  // The marks are children of the icon, not of the item, so their positions count from the icon's
  // lower left corner and they disappear along with it.
  EXPECT_EQ(head->lockSprite->getParent(), head->iconSprite);
  EXPECT_EQ(head->lockSprite->getPosition(), engine::Vec2(32, 32)) << "the centre of the icon";
  // The marks exist from the start but are hidden in different ways: the lock and the new badge by
  // opacity 0, the select box by its visible flag. Code that shows one must change the matching
  // property.
  EXPECT_EQ(head->lockSprite->getOpacity(), 0);
  ASSERT_TRUE(head->selectBoxSprite);
  EXPECT_EQ(head->selectBoxSprite->getParent(), head->iconSprite);
  EXPECT_EQ(head->selectBoxSprite->getLocalZOrder(), 1);
  EXPECT_EQ(head->selectBoxSprite->getPosition(), engine::Vec2(32, 32));
  EXPECT_FALSE(head->selectBoxSprite->isVisible());
  EXPECT_EQ(head->selectBoxSprite->getNumberOfRunningActions(), 1) << "it pulses while shown";
  ASSERT_TRUE(head->newBadgeSprite);
  EXPECT_EQ(head->newBadgeSprite->getPosition(), engine::Vec2(16, 12));
  EXPECT_EQ(head->newBadgeSprite->getOpacity(), 0);
  ASSERT_TRUE(head->gradeBadgeSprite);
  EXPECT_EQ(head->gradeBadgeSprite->getSpriteFrameName(), "grade_3.png");
  // The anchor is the badge's lower right corner, so (60, 4) leaves a margin of 4 from the right
  // and bottom edges of the 64 by 64 icon.
  EXPECT_EQ(head->gradeBadgeSprite->getAnchorPoint(), engine::Vec2(1, 0));
  EXPECT_EQ(head->gradeBadgeSprite->getPosition(), engine::Vec2(60, 4));
  EXPECT_FLOAT_EQ(head->gradeBadgeSprite->getScale(), 0.8f);
}

TEST_F(ItemNodeTest, GeneratedAccessoryIsGradeOne) {
  auto ring = generated(40010, 5);
  EXPECT_EQ(ring->part, 4);
  // Grade 5 was asked for, yet the code is 40000 + 1000 + 10: an accessory ignores the requested
  // grade, in its code as in its grade field.
  EXPECT_EQ(ring->itemCode, 41010);
  EXPECT_EQ(ring->spriteName, "item_acc027.png");
  EXPECT_EQ(ring->itemName, "error: 54010");
  EXPECT_EQ(ring->grade, 1);
  EXPECT_EQ(ring->passiveId, 73040);
  EXPECT_FALSE(ring->gradeBadgeSprite);
  EXPECT_EQ(ring->partIconSprite->getSpriteFrameName(), "type_acc.png");
}

TEST_F(ItemNodeTest, PictureOfEachItemNumber) {
  struct Case {
    int part;
    int n;
    const char* picture;
  };
  // Picture numbers cannot be worked out from item numbers: weapon 57 shows picture 057, but 59
  // and 60 show each other's, and accessory 10 shows 027. The rows include numbers on both sides
  // of such changes.
  const Case cases[] = {
      {1, 1, "item_head017.png"},    {1, 17, "item_head014.png"},   {2, 12, "item_body012.png"},
      {2, 13, "item_body015.png"},   {2, 20, "item_body019.png"},   {3, 7, "item_weapon031.png"},
      {3, 32, "item_weapon040.png"}, {3, 57, "item_weapon057.png"}, {3, 59, "item_weapon060.png"},
      {3, 60, "item_weapon059.png"}, {3, 67, "item_weapon068.png"}, {3, 68, "item_weapon067.png"},
      {3, 93, "item_weapon093.png"}, {3, 94, "item_weapon096.png"}, {3, 106, "item_weapon097.png"},
      {3, 111, "item_weapon111.png"}, {4, 1, "item_acc002.png"},    {4, 10, "item_acc027.png"},
      {4, 28, "item_acc026.png"},    {4, 29, "item_acc029.png"},    {4, 55, "item_acc055.png"},
  };
  for (const Case& c : cases) {
    auto item = engine::create<Item>();
    item->part = c.part;
    // The grade digit is 1 throughout, so weapon 59 has code 31059.
    item->itemCode = c.part * 10000 + 1000 + c.n;
    item->setItemSprNameDefault();
    EXPECT_EQ(item->spriteName, c.picture) << c.part << " " << c.n;
    // Finding a picture leaves the part alone; the next test shows it set to 0 when there is none.
    EXPECT_EQ(item->part, c.part);
  }
}

TEST_F(ItemNodeTest, NoPictureMakesTheEmptyItem) {
  struct Case {
    int part;
    int itemCode;
  };
  // Numbers just past ones that have a picture (head 18, weapon 112, accessory 56), number 0, and
  // the parts 5 and 0, which have no pictures.
  for (const Case& c : {Case{1, 11018}, Case{2, 21000}, Case{3, 31112}, Case{4, 41056}, Case{5, 51001}, Case{0, 0}}) {
    auto item = engine::create<Item>();
    item->part = c.part;
    item->itemCode = c.itemCode;
    item->setItemSprNameDefault();
    EXPECT_EQ(item->spriteName, "item_pack.png") << c.itemCode;
    EXPECT_EQ(item->part, 0) << c.itemCode;
    // The item has a picture name at this point, but with its part at 0 it must not get an icon.
    item->setItemSprite();
    EXPECT_EQ(item->getChildrenCount(), 0u) << "no icon for the empty item";
  }
}

TEST_F(ItemNodeTest, StoredItemWithAndWithoutIcon) {
  auto shown = stored(bodyRecord(), true);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->itemCode, 24013);
  EXPECT_EQ(shown->part, 2);
  EXPECT_EQ(shown->grade, 4);
  EXPECT_EQ(shown->reqLevel, 1116);
  EXPECT_EQ(shown->hp, 67420);
  EXPECT_EQ(shown->defence, (std::array<int32_t, 4>{0, 6, 0, 4}));
  EXPECT_TRUE(shown->isNew);
  EXPECT_FALSE(shown->isEquipLocked);
  EXPECT_EQ(shown->spriteName, "item_body015.png");
  EXPECT_EQ(shown->itemName, "error: 52013");
  EXPECT_TRUE(shown->iconSprite);

  auto worn = stored(bodyRecord(), false);
  EXPECT_EQ(worn->spriteName, "item_body015.png");
  EXPECT_EQ(worn->getChildrenCount(), 0u);
  EXPECT_FALSE(worn->iconSprite);
}

TEST_F(ItemNodeTest, DamagedStoredItemLoadsEmpty) {
  // Spoils one field at a time through a pointer to member. A single negative value empties the
  // whole item, so hp falls from 67420 to 0 rather than staying beside a bad code. The item is
  // still created, so the caller has a node to hold.
  for (int32_t ItemDataInfo::*field : {&ItemDataInfo::itemCode, &ItemDataInfo::part, &ItemDataInfo::grade,
                                      &ItemDataInfo::reqLevel}) {
    ItemDataInfo record = bodyRecord();
    record.*field = -1;
    auto item = stored(record, true);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->part, 0);
    EXPECT_EQ(item->hp, 0);
    EXPECT_EQ(item->defence, (std::array<int32_t, 4>{}));
    EXPECT_EQ(item->getChildrenCount(), 0u);
  }
  // A blank record is not the same as an unknown picture: the name and the picture name stay
  // empty, with no "item_pack.png".
  auto empty = stored(ItemDataInfo{}, true);
  EXPECT_EQ(empty->part, 0);
  EXPECT_TRUE(empty->itemName.empty());
  EXPECT_TRUE(empty->spriteName.empty());
}

TEST_F(ItemNodeTest, CopiesOfItems) {
  auto source = stored(bodyRecord(), true);
  // Set to values a new item does not have, so the checks below can tell copied fields from those
  // that start afresh.
  source->isEquipLocked = true;
  source->originSlot = 1;
  source->passiveId = 73006;
  source->speed = 1;
  source->critical = 2;
  auto copy = createWith<Item>(&Item::initWithItemCopy, source.get(), true);
  EXPECT_EQ(copy->itemCode, source->itemCode);
  EXPECT_EQ(copy->reqLevel, source->reqLevel);
  EXPECT_EQ(copy->hp, source->hp);
  EXPECT_EQ(copy->defence, source->defence);
  EXPECT_EQ(copy->critical, 2);
  EXPECT_EQ(copy->speed, 1);
  EXPECT_EQ(copy->passiveId, 73006);
  EXPECT_TRUE(copy->isNew);
  EXPECT_FALSE(copy->isEquipLocked) << "the panel locks the copy itself";
  // The source had 1: the slot is not copied.
  EXPECT_EQ(copy->originSlot, -99);
  EXPECT_EQ(copy->itemName, source->itemName);
  EXPECT_TRUE(copy->iconSprite);
  EXPECT_FALSE(createWith<Item>(&Item::initWithItemCopy, source.get(), false)->iconSprite);

  auto emptySource = stored(ItemDataInfo{}, false);
  // Asking for sprites makes no difference when the source is empty.
  auto emptyCopy = createWith<Item>(&Item::initWithItemCopy, emptySource.get(), true);
  EXPECT_EQ(emptyCopy->part, 0);
  EXPECT_TRUE(emptyCopy->itemName.empty());
  EXPECT_EQ(emptyCopy->getChildrenCount(), 0u);
}

TEST_F(ItemNodeTest, NewBadgePulsesOnce) {
  auto item = stored(bodyRecord(), true);
  ASSERT_TRUE(item->isNew);
  // The first call shows the badge and clears isNew. The next call finds the flag cleared and
  // takes the badge away again.
  item->showNewItemSpr();
  EXPECT_EQ(item->newBadgeSprite->getOpacity(), 255);
  EXPECT_EQ(item->newBadgeSprite->getNumberOfRunningActions(), 1);
  EXPECT_FALSE(item->isNew);
  item->setPosition(100, 100);  // on the screen: a badge nobody sees does not pulse
  scene()->addChild(item);
  tick(0.5f);
  EXPECT_GT(item->newBadgeSprite->getScale(), 1.15f) << "grown toward 1.2 over half a second";

  item->showNewItemSpr();
  EXPECT_EQ(item->newBadgeSprite->getOpacity(), 0) << "the second call hides it";
  // The pulse had already grown past 1.15, so hiding the badge must also put its scale back to 1.
  EXPECT_FLOAT_EQ(item->newBadgeSprite->getScale(), 1.f);
  EXPECT_EQ(item->newBadgeSprite->getNumberOfRunningActions(), 0);
}

TEST_F(ItemNodeTest, WithoutAnIconNoMarkIsKept) {
  // Discards the art from SetUp and registers everything this item uses except "item_body015.png",
  // so only the icon itself cannot be made.
  engine::SpriteFrameCache::destroyInstance();
  engine::testing::registerFrames({"item_shadow.png", "type_body.png", "item_lock.png", "selectItemBox.png",
                                   "newSpr.png", "grade_4.png"},
                                  engine::Size(32, 32));
  auto item = stored(bodyRecord(), true);
  drain();
  EXPECT_FALSE(item->iconSprite);
  EXPECT_FALSE(item->lockSprite) << "a mark that hangs on no icon would be freed under the reference";
  EXPECT_FALSE(item->selectBoxSprite);
  EXPECT_FALSE(item->newBadgeSprite);
  EXPECT_FALSE(item->gradeBadgeSprite);
  // The shadow hangs on the item rather than on the icon, so it is kept when the icon is missing.
  EXPECT_TRUE(item->shadowSprite);
  EXPECT_TRUE(item->partIconSprite);
  // Must cope with having no badge, and still clears the flag.
  item->showNewItemSpr();
  EXPECT_FALSE(item->isNew);
}

}  // namespace
