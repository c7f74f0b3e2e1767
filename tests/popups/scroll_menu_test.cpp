// The scroll-safe menu: a press fires only when the finger ends within 15 points of where it began on
// both axes, every touch also reaches what lies beneath, and a cancelled touch ends the press unfired.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/SheetHelpers.h"
#include "popups/ScrollMenu.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;
namespace input = engine::testing;

class ScrollMenuTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    engine::testing::registerFrame("row.png", engine::Size(100, 60));
    // What the list beneath hears of every touch.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++listBegan, true; };
    listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { ++listMoved; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++listEnded; };
    list = engine::Layer::create();
    scene()->addChild(list, 0);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, list);

    first = makeItem(1);
    second = makeItem(2);
    menu = ScrollMenu::create(first, second, nullptr);
    menu->setPosition(0, 0);
    first->setPosition(200, 300);   // covers 150..250 x 270..330
    second->setPosition(200, 400);  // covers 150..250 x 370..430
    scene()->addChild(menu, 1);
    frames(1);
  }

  engine::MenuItemSprite* makeItem(int tag) {
    auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("row.png"),
                                                engine::Sprite::createWithSpriteFrameName("row.png"),
                                                [this](engine::Ref* sender) { fired.push_back(static_cast<engine::Node*>(sender)->getTag()); });
    item->setTag(tag);
    return item;
  }

  // A press at `from` that moves to `to` and lifts there.
  void drag(Vec2 from, Vec2 to) {
    input::touchBegan(from);
    input::touchMoved(to);
    input::touchEnded(to);
  }

  ScrollMenu* menu = nullptr;
  engine::MenuItemSprite* first = nullptr;
  engine::MenuItemSprite* second = nullptr;
  engine::Layer* list = nullptr;
  std::vector<int> fired;
  int listBegan = 0, listMoved = 0, listEnded = 0;
};

TEST_F(ScrollMenuTest, FiresWithinFifteenPointsOnEachAxisAndNotBeyond) {
  const Vec2 start(200, 300);
  struct Case {
    Vec2 move;
    bool fires;
  };
  const Case cases[] = {
      {{10, 0}, true},    {{0, 0}, true},     {{15, 0}, true},   {{-15, 0}, true},  {{0, 15}, true},
      {{0, -15}, true},   {{15, -15}, true},  {{16, 0}, false},  {{-16, 0}, false}, {{0, 16}, false},
      {{0, -16}, false},  {{15.5f, 0}, false}, {{10, 16}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.move.x << ", " << c.move.y);
    fired.clear();
    drag(start, start + c.move);
    EXPECT_EQ(fired, c.fires ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(menu->getState(), engine::Menu::State::WAITING);
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(menu->pressStart, start);
    EXPECT_EQ(menu->pressEnd, start + c.move);
  }
}

TEST_F(ScrollMenuTest, TheItemUnderTheFingerAtTheEndIsTheOneThatFires) {
  // Off the item and back within 15 points of the start.
  input::touchBegan(Vec2(240, 300));
  input::touchMoved(Vec2(260, 300));
  EXPECT_FALSE(first->isSelected());
  input::touchMoved(Vec2(250, 310));
  EXPECT_TRUE(first->isSelected());
  input::touchEnded(Vec2(250, 310));
  EXPECT_EQ(fired, std::vector<int>{1});
  // Ending off every item within the threshold fires nothing.
  fired.clear();
  drag(Vec2(245, 300), Vec2(255, 300));
  EXPECT_TRUE(fired.empty());
}

TEST_F(ScrollMenuTest, EveryTouchAlsoReachesTheListBeneath) {
  drag(Vec2(200, 300), Vec2(200, 380));  // a scroll that starts on a button
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(listBegan, 1);
  EXPECT_EQ(listMoved, 1);
  EXPECT_EQ(listEnded, 1);
  input::tap(Vec2(200, 300));
  EXPECT_EQ(fired, std::vector<int>{1});
  EXPECT_EQ(listEnded, 2);
}

TEST_F(ScrollMenuTest, TouchesItRefuseFireNothing) {
  input::tap(Vec2(500, 800));  // on no item
  menu->setVisible(false);
  input::tap(Vec2(200, 300));
  menu->setVisible(true);
  list->setVisible(false);  // not an ancestor: no effect
  scene()->setVisible(false);
  input::tap(Vec2(200, 300));
  scene()->setVisible(true);
  first->setEnabled(false);
  input::tap(Vec2(200, 300));
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(listEnded, 4);
}

TEST_F(ScrollMenuTest, ASecondFingerNeitherFiresNorMovesTheTrackedPress) {
  input::touchBegan(Vec2(200, 300), 0);
  input::touchBegan(Vec2(200, 400), 1);  // refused while the first is tracked
  input::touchEnded(Vec2(200, 400), 1);
  input::touchEnded(Vec2(200, 300), 0);
  EXPECT_EQ(fired, std::vector<int>{1});
  EXPECT_EQ(menu->pressStart, Vec2(200, 300));
  // Nor does it turn a drag of the first finger into a press.
  fired.clear();
  input::touchBegan(Vec2(200, 300), 0);
  input::touchBegan(Vec2(205, 380), 1);
  input::touchMoved(Vec2(200, 380), 0);
  input::touchEnded(Vec2(200, 380), 0);
  EXPECT_TRUE(fired.empty());
}

TEST_F(ScrollMenuTest, ACancelledTouchEndsThePressUnfiredAndTheMenuAnswersAgain) {
  input::touchBegan(Vec2(200, 300));
  EXPECT_TRUE(first->isSelected());
  input::touchCancelled(Vec2(200, 300));
  EXPECT_FALSE(first->isSelected());
  EXPECT_EQ(menu->getState(), engine::Menu::State::WAITING);
  EXPECT_TRUE(fired.empty());
  input::tap(Vec2(200, 400));
  EXPECT_EQ(fired, std::vector<int>{2});
}

TEST_F(ScrollMenuTest, CreatorsLayOutTheMenuOnTheWindow) {
  ScrollMenu* empty = ScrollMenu::create(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getChildrenCount(), 0u);
  EXPECT_EQ(empty->getContentSize(), director()->getWinSize());
  EXPECT_EQ(empty->getPosition(), Vec2(director()->getWinSize().width / 2, director()->getWinSize().height / 2));
  EXPECT_TRUE(empty->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(empty->isCascadeOpacityEnabled());
  EXPECT_EQ(first->getLocalZOrder(), 0);
  EXPECT_EQ(second->getLocalZOrder(), 1);
}

}  // namespace
