// The plain menu: which touches it takes, what a press does, and callbacks that tear it down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputHelpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Names = std::vector<std::string>;

// Records everything that happens to a touch in one log, written by the buttons' callbacks and by
// a listener standing for the screen behind the menus. The order and absence of entries then show
// who took a touch and when.
class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen's own listener, behind every menu.
    auto* l = EventListenerTouchAllAtOnce::create();
    // These entries appear just for touches no menu has swallowed, so an empty log after a press
    // means the menu kept it.
    l->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("screen began"); };
    l->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { log.push_back("screen ended"); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  }
  // A 100 x 40 button that logs its name when activated.
  MenuItemSprite* button(const std::string& name) {
    Node* image = Node::create();
    image->setContentSize({100, 40});
    return MenuItemSprite::create(image, nullptr, [this, name](Ref*) { log.push_back(name); });
  }
  // A menu with one button at (x, 0) from its origin, on the scene.
  Menu* menuWith(MenuItem* item, float x = 0) {
    item->setPosition(x, 0);
    Menu* menu = Menu::create(item, nullptr);
    scene()->addChild(menu);
    return menu;
  }

  // Shared by the whole test; loops clear it at the start of a round so that entries do not carry
  // over.
  Names log;
};

TEST_F(MenuTest, IsWindowSizedAtTheWindowCentreWithItemsAtTheirIndex) {
  MenuItemSprite* a = button("a");
  MenuItemSprite* b = button("b");
  Menu* menu = Menu::create(a, b, nullptr);
  const Size win = director()->getWinSize();
  EXPECT_EQ(menu->getContentSize(), win);
  EXPECT_EQ(menu->getPosition(), Vec2(win.width / 2, win.height / 2));
  EXPECT_EQ(menu->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // With the anchor ignored, the position is where the menu's own origin lies. An item at (0, 0)
  // therefore appears at the centre of the window, although the menu's size is the full window.
  EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(a->getLocalZOrder(), 0);
  EXPECT_EQ(b->getLocalZOrder(), 1);
  EXPECT_EQ(menu->convertToWorldSpace(Vec2(0, 0)), menu->getPosition());  // items sit around the centre
  // Both spellings of an empty menu must work; the null that ends the item list is not itself
  // taken as an item.
  EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
  EXPECT_EQ(Menu::create(nullptr)->getChildrenCount(), 0u);
}

TEST_F(MenuTest, TapActivatesTheItemWithItselfAsSenderAndSwallowsTheTouch) {
  Ref* sender = nullptr;
  MenuItemSprite* item = button("ok");
  // Replaces the callback that logs the name, so whatever is in the log afterwards came from the
  // screen.
  item->setCallback([&](Ref* s) { sender = s; });
  menuWith(item);
  tap(item);
  EXPECT_EQ(sender, item);
  EXPECT_TRUE(log.empty());  // the screen never heard it
  tap(Vec2(10, 10));        // beside the menu's item
  EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
}

TEST_F(MenuTest, PressSelectsAndMovingOffAndBackDecidesTheActivation) {
  MenuItemSprite* item = button("ok");
  Menu* menu = menuWith(item);
  // Halfway across the 100 x 40 button, in its own coordinates.
  const Vec2 on = item->convertToWorldSpace(Vec2(50, 20));
  // Moving 200 up clears the button, which reaches only 20 above its centre.
  const Vec2 off = on + Vec2(0, 200);

  touchBegan(on);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
  touchMoved(off);
  EXPECT_FALSE(item->isSelected());
  // Letting go off the item ends the press without activating anything, and the menu is ready for
  // the next touch.
  touchEnded(off);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(menu->getState(), Menu::State::WAITING);

  touchBegan(on);
  // Moving off unselects the item but does not end the press, so coming back selects it again and
  // the release counts.
  touchMoved(off);
  touchMoved(on);
  EXPECT_TRUE(item->isSelected());
  touchEnded(on);
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(log, Names{"ok"});
}

TEST_F(MenuTest, SlidingOntoAnotherItemActivatesThatOne) {
  MenuItemSprite* a = button("a");
  MenuItemSprite* b = button("b");
  // Centred at -100 and 100 and each 100 wide, the buttons span -150 to -50 and 50 to 150, so no
  // point belongs to both.
  a->setPosition(-100, 0);
  b->setPosition(100, 0);
  scene()->addChild(Menu::create(a, b, nullptr));
  touchBegan(a->convertToWorldSpace(Vec2(50, 20)));
  touchMoved(b->convertToWorldSpace(Vec2(50, 20)));
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  touchEnded(b->convertToWorldSpace(Vec2(50, 20)));
  // The item under the finger at release is the one activated, not the one where the press began.
  EXPECT_EQ(log, Names{"b"});
}

TEST_F(MenuTest, CancelledUnselectsWithoutActivating) {
  MenuItemSprite* item = button("ok");
  Menu* menu = menuWith(item);
  touchBegan(item->convertToWorldSpace(Vec2(50, 20)));
  // Cancelled right on the item, where a normal end would have activated it.
  touchCancelled(item->convertToWorldSpace(Vec2(50, 20)));
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(menu->getState(), Menu::State::WAITING);
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, RefusesTouchesItMustNotTake) {
  struct Case {
    const char* name;
    // Puts one obstacle in place after the menu is in the scene; the tap that follows is the same
    // for all rows. In the last row the button moves to span -300 to -200, so a tap at 0 misses
    // it.
    std::function<void(Menu*, MenuItem*, Node* holder)> setUp;
  };
  const Case cases[] = {
      {"menu hidden", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
      {"ancestor hidden", [](Menu*, MenuItem*, Node* holder) { holder->setVisible(false); }},
      {"menu disabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
      {"item disabled", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); }},
      {"item hidden", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); }},
      {"touch off the item", [](Menu*, MenuItem* i, Node*) { i->setPosition(-250, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Node* holder = Node::create();
    scene()->addChild(holder);
    MenuItemSprite* item = button("ok");
    Menu* menu = Menu::create(item, nullptr);
    holder->addChild(menu);
    c.setUp(menu, item, holder);
    tap(menu);  // the item's centre when it is in place
    // A refused touch must go on to the screen behind, both its start and its end, and not vanish
    // in the menu.
    EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
    EXPECT_FALSE(item->isSelected());
    // Otherwise this round's menu would stay in the scene and could take the next round's tap.
    holder->removeFromParent();
  }
}

TEST_F(MenuTest, HitTestIsInTheItemsSpaceScaleCountsOpacityDoesNot) {
  MenuItemSprite* band = button("band");
  band->setScale(10, 2);  // 1000 x 80 around its centre
  band->setOpacity(0);
  Menu* menu = menuWith(band);
  const Vec2 centre = menu->getPosition();
  // The scaled band reaches 500 to either side and 40 up and down. The last two points lie exactly
  // on corners, which count as inside.
  const Vec2 points[] = {centre + Vec2(450, 35), centre + Vec2(-500, -40), centre + Vec2(500, 40)};  // edges count
  for (const Vec2& p : points) {
    log.clear();
    tap(p);
    EXPECT_EQ(log, Names{"band"}) << p.x << "," << p.y;
  }
  log.clear();
  // One unit past the upper edge at 40, so the touch goes to the screen.
  tap(centre + Vec2(0, 41));
  EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
}

TEST_F(MenuTest, TracksOneTouchAtATime) {
  MenuItemSprite* item = button("ok");
  menuWith(item);
  const Vec2 on = item->convertToWorldSpace(Vec2(50, 20));
  touchBegan(on, 0);
  touchBegan(on, 1);  // refused: it goes on to the screen
  touchEnded(on, 1);
  // The second finger neither disturbs the press in progress nor activates the item when it lifts.
  EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
  touchEnded(on, 0);
  EXPECT_EQ(log, (Names{"screen began", "screen ended", "ok"}));
}

TEST_F(MenuTest, TopmostMenuTakesTheTouch) {
  MenuItemSprite* below = button("below");
  MenuItemSprite* above = button("above");
  // Both buttons sit at the same spot, so the local z-order of their menus decides which gets the
  // tap.
  menuWith(below)->setLocalZOrder(1);
  menuWith(above)->setLocalZOrder(2);
  tap(above);
  EXPECT_EQ(log, Names{"above"});
}

TEST_F(MenuTest, CallbacksMayRemoveTheirItemMenuOrAncestor) {
  struct Case {
    const char* name;
    std::function<void(Node* holder, Menu*, MenuItem*)> remove;
  };
  // The row that removes everything must stay last: it also drops the screen's listener, which the
  // other rows need for their closing check.
  const Case cases[] = {
      {"item", [](Node*, Menu*, MenuItem* i) { i->removeFromParent(); }},
      {"menu", [](Node*, Menu* m, MenuItem*) { m->removeFromParent(); }},
      {"ancestor", [](Node* h, Menu*, MenuItem*) { h->removeFromParent(); }},
      {"everything", [](Node* h, Menu*, MenuItem*) {
         h->getParent()->removeAllChildren();
         Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Node* holder = Node::create();
    scene()->addChild(holder);
    MenuItemSprite* item = button("ok");
    Menu* menu = Menu::create(item, nullptr);
    holder->addChild(menu);
    // Runs while the menu is still handling the end of the touch, so the item, the menu and the
    // holder must survive their own removal until the callback has returned.
    item->setCallback([&, holder, menu, item](Ref* sender) {
      c.remove(holder, menu, item);
      // Everything it touched is still alive until it returns (the sanitizer build checks).
      log.push_back(std::to_string(static_cast<MenuItem*>(sender)->isSelected()) +
                    std::to_string(menu->getState() == Menu::State::WAITING));
    });
    // Read before the tap, because the menu may no longer exist afterwards.
    const Vec2 centre = menu->getPosition();
    tap(item);
    // The 0 says the item is unselected and the 1 that the menu is waiting again, both as seen
    // from inside the callback.
    EXPECT_EQ(log, Names{"01"});
    frames(1);  // the pool lets go of the removed nodes
    log.clear();
    tap(centre);
    // The name is wrapped in std::string so that the text is compared, not the pointers. With all
    // listeners gone nothing is logged; otherwise the screen logs its two entries.
    EXPECT_EQ(log.size(), c.name == std::string("everything") ? 0u : 2u);  // nobody but the screen
  }
}

TEST_F(MenuTest, LeavingTheSceneMidPressDropsThePress) {
  MenuItemSprite* item = button("ok");
  Menu* menu = menuWith(item);
  touchBegan(item->convertToWorldSpace(Vec2(50, 20)));
  // Keeps the menu alive between leaving the scene and being added again; the matching release
  // comes after the scene holds it once more.
  menu->retain();
  menu->removeFromParentAndCleanup(false);
  EXPECT_FALSE(item->isSelected());
  // The touch whose press was dropped ends now and must reach no one. The single "ok" at the end
  // confirms this and also that the menu accepts a new press after returning.
  touchEnded(item->convertToWorldSpace(Vec2(50, 20)));
  scene()->addChild(menu);
  menu->release();
  tap(item);
  EXPECT_EQ(log, Names{"ok"});
}

// A menu that initialises as a plain layer and drives the press from its own, non-swallowing
// listener, as the scroll-safe menu does.
class PassThroughMenu : public Menu {
 public:
  static PassThroughMenu* create(MenuItem* item) { return engine::create<PassThroughMenu>(item); }
  using Menu::init;
  bool init(MenuItem* item) {
    // The menu sets up its items but registers no listener, so the one created below is the sole
    // driver of the press steps.
    if (!initWithoutListener({item})) return false;
    auto* l = EventListenerTouchOneByOne::create();
    // The result has to be returned: it tells the dispatcher whether this listener claims the
    // touch and wants its later moves and end.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    return true;
  }
};

TEST_F(MenuTest, SubclassWithItsOwnListenerDrivesThePressSteps) {
  MenuItemSprite* item = button("ok");
  scene()->addChild(PassThroughMenu::create(item));
  tap(item);
  // The screen hears both phases because this listener does not swallow, and the button's callback
  // runs before the screen gets the end of the touch.
  EXPECT_EQ(log, (Names{"screen began", "ok", "screen ended"}));
}

}  // namespace
