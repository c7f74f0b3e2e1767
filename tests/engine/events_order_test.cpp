// Who hears an event, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputHelpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Checks who hears an event, in which order, and what happens when listeners come or go while it
// is being delivered. The OrderTest cases run once for each Kind, so touches and keys are held to
// the same order: logger() builds a listener of that kind, onNode() or fixed() registers it, and
// deliver() sends a matching event and returns the names heard. DispatchChangesTest uses
// fixed-priority listeners whose callbacks add or remove listeners themselves. In both fixtures
// the evidence is a shared log, compared as a whole.
enum class Kind { ONE_BY_ONE, ALL_AT_ONCE, KEYBOARD };

class OrderTest : public EngineTest, public ::testing::WithParamInterface<Kind> {
 protected:
  EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

  // A listener of the parameter's kind that logs its name and claims nothing.
  EventListener* logger(const std::string& name, Kind kind) {
    // Takes the name by value, since the listener calls this long after logger() has returned.
    auto record = [this, name] { log.push_back(name); };
    switch (kind) {
      case Kind::ONE_BY_ONE: {
        auto* l = EventListenerTouchOneByOne::create();
        // Refusing the touch means no later phase comes here, so a tap logs the name once.
        l->onTouchBegan = [record](Touch*, Event*) { record(); return false; };
        return l;
      }
      case Kind::ALL_AT_ONCE: {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [record](const std::vector<Touch*>&, Event*) { record(); };
        return l;
      }
      case Kind::KEYBOARD: {
        auto* l = EventListenerKeyboard::create();
        // A key press helper sends both press and release; listening to the release alone keeps it
        // to one entry per event.
        l->onKeyReleased = [record](int, Event*) { record(); };
        return l;
      }
    }
    return nullptr;
  }
  EventListener* onNode(const std::string& name, Node* node, Kind kind = GetParam()) {
    EventListener* l = logger(name, kind);
    // No number is given here: the place in the order comes from where the node is drawn.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  EventListener* fixed(const std::string& name, int priority, Kind kind = GetParam()) {
    EventListener* l = logger(name, kind);
    // Lower numbers hear first and negative ones come before the nodes. Zero is refused, as
    // RegistrationRules shows.
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  Node* child(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  // Delivers one event of the parameter's kind and returns who heard it.
  std::vector<std::string> deliver() {
    // Drops the names of earlier events, so each result covers one delivery.
    log.clear();
    if (GetParam() == Kind::KEYBOARD) {
      pressKey(KeyCode::BACK);
    } else {
      tap(Vec2(10, 10));
    }
    return log;
  }

  std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_P(OrderTest, FixedBelowZeroThenTopDrawnNodeFirstThenFixedAboveZero) {
  Node* a = child(scene(), 0);
  Node* b = child(scene(), 0);  // same z as a, arrived later: drawn over it
  Node* c = child(scene(), 5);
  Node* c1 = child(c, -1);  // drawn before its parent
  Node* c2 = child(c, 1);
  Node* d = child(scene(), -3);  // drawn before the scene itself

  // The registration order is mixed on purpose: a dispatcher that merely kept it would fail the
  // expectation below.
  fixed("f2", 2);
  fixed("f-1", -1);
  onNode("d", d);
  onNode("a", a);
  onNode("scene", scene());
  onNode("c1", c1);
  onNode("b", b);
  fixed("f1", 1);
  onNode("c", c);
  onNode("c2", c2);
  fixed("f-5", -5);
  fixed("f1 later", 1);

  // Drawing goes d, scene, a, b, c1, c, c2, and the nodes hear in reverse, topmost first.
  // Listeners with the same fixed priority keep their registration order, hence "f1" before "f1
  // later".
  EXPECT_EQ(deliver(), (Names{"f-5", "f-1", "c2", "c", "c1", "b", "a", "scene", "d", "f1", "f1 later", "f2"}));

  // The order follows the tree as it is drawn now.
  a->setLocalZOrder(10);
  // With z 10, a is now drawn after c and its children at z 5, so it moves from behind b to the
  // front of the nodes. Nothing was registered again.
  EXPECT_EQ(deliver(), (Names{"f-5", "f-1", "a", "c2", "c", "c1", "b", "scene", "d", "f1", "f1 later", "f2"}));
}

TEST_P(OrderTest, ListenersOfOneNodeHearInRegistrationOrder) {
  Node* n = child(scene(), 0);
  onNode("first", n);
  onNode("second", n);
  EXPECT_EQ(deliver(), (Names{"first", "second"}));
}

TEST_P(OrderTest, NodesThatAreNotRunningOrArePausedAreSkipped) {
  Node* parent = child(scene(), 0);
  Node* n = child(parent, 0);
  Node* never = Node::create();  // never attached
  onNode("n", n);
  onNode("never", never);
  fixed("fixed", 1);
  EXPECT_EQ(deliver(), (Names{"n", "fixed"}));

  // The parent's reference goes away with the detach, so the test holds its own until n is back in
  // the tree.
  n->retain();
  n->removeFromParentAndCleanup(false);  // detached, listener kept
  EXPECT_EQ(deliver(), (Names{"fixed"}));
  // Being in the running scene again is enough for the kept listener to hear.
  parent->addChild(n);
  n->release();
  EXPECT_EQ(deliver(), (Names{"n", "fixed"}));

  n->pause();
  EXPECT_EQ(deliver(), (Names{"fixed"}));
  n->resume();
  // Pausing the parent silences the child's listener too, though n itself was resumed.
  parent->pause();
  EXPECT_EQ(deliver(), (Names{"fixed"}));
  parent->resume();
  EXPECT_EQ(deliver(), (Names{"n", "fixed"}));

  // Removal with cleanup drops the listener for good.
  n->retain();
  n->removeFromParent();
  parent->addChild(n);
  n->release();
  EXPECT_EQ(deliver(), (Names{"fixed"}));
}

TEST_P(OrderTest, DisabledListenerHearsNothing) {
  EventListener* l = fixed("l", 1);
  l->setEnabled(false);
  // A disabled listener stays registered, so enabling it is all it takes to hear again.
  EXPECT_EQ(deliver(), Names{});
  l->setEnabled(true);
  EXPECT_EQ(deliver(), Names{"l"});
}

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
  // Indexed by the enum's value: the names must stay in the order of Kind, and a new kind needs an
  // entry here as well as in the Values list below.
  static const char* const names[] = {"OneByOne", "AllAtOnce", "Keyboard"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrderTest, ::testing::Values(Kind::ONE_BY_ONE, Kind::ALL_AT_ONCE, Kind::KEYBOARD),
                         kindName);

class DispatchChangesTest : public EngineTest {
 protected:
  EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
  // With claims true the listener also hears the end of the touch; with false it logs the began
  // only.
  EventListenerTouchOneByOne* claimer(const std::string& name, int priority, bool claims = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name, claims](Touch*, Event*) { log.push_back(name + " began"); return claims; };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  EventListenerTouchAllAtOnce* screen(int priority) {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("screen began"); };
    l->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { log.push_back("screen ended"); };
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  std::vector<std::string> log;
};

TEST_F(DispatchChangesTest, ListenerRemovedDuringDispatchHearsNothingMore) {
  auto* first = claimer("first", -2);
  auto* second = claimer("second", -1);
  screen(1);
  // first removes second while the touch begins, and later removes itself as it ends.
  first->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("first began");
    // second is next in line for this very touch, so the removal has to take effect within the
    // running dispatch.
    dispatcher()->removeEventListener(second);
    return true;
  };
  first->onTouchEnded = [&](Touch*, Event*) {
    log.push_back("first ended");
    dispatcher()->removeEventListener(first);
  };
  tap(Vec2(1, 1));
  // first removes itself at the end of the touch, and the screen listener after it still hears
  // that end.
  EXPECT_EQ(log, (Names{"first began", "screen began", "first ended", "screen ended"}));
  log.clear();
  tap(Vec2(1, 1));
  EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
}

TEST_F(DispatchChangesTest, ClaimerRemovedBetweenBeganAndEndedIsNotToldTheEnd) {
  auto* l = claimer("menu", 1);
  touchBegan(Vec2(1, 1));
  dispatcher()->removeEventListener(l);
  touchEnded(Vec2(1, 1));
  EXPECT_EQ(log, Names{"menu began"});
  // Registered again it is a new listener: it holds no claim on the touch that is down.
  touchBegan(Vec2(1, 1), 1);
  // Touch 1 began before this registration, so its end must not reach the listener.
  dispatcher()->addEventListenerWithFixedPriority(l, 1);
  touchEnded(Vec2(1, 1), 1);
  EXPECT_EQ(log, Names{"menu began"});
}

TEST_F(DispatchChangesTest, ListenerAddedDuringDispatchHearsFromTheNextEvent) {
  auto* adder = claimer("adder", 1, false);
  adder->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("adder began");
    // Only the first touch adds a listener; without the check the second tap would add another
    // one.
    if (log.size() == 1) claimer("added", 2, false);
    return false;
  };
  tap(Vec2(1, 1));
  // Priority 2 comes after the adder's 1, so the new listener would have been reached in this same
  // pass if it counted at once.
  EXPECT_EQ(log, Names{"adder began"});
  tap(Vec2(1, 1));
  EXPECT_EQ(log, (Names{"adder began", "adder began", "added began"}));
}

TEST_F(DispatchChangesTest, RemoveAllFromInsideTouchCallbacks) {
  // From a began: nobody after it hears the touch, nothing breaks.
  auto* first = claimer("first", -1);
  claimer("second", 1, false);
  screen(2);
  first->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("first began");
    dispatcher()->removeAllEventListeners();
    return true;
  };
  tap(Vec2(1, 1));
  // first claimed the touch, yet it misses the end as well, because it is no longer registered by
  // then.
  EXPECT_EQ(log, Names{"first began"});

  // From an ended, as a screen change does it from a button.
  log.clear();
  auto* button = claimer("button", -1);
  screen(1);
  button->onTouchEnded = [&](Touch*, Event*) {
    log.push_back("button ended");
    dispatcher()->removeAllEventListeners();
  };
  tap(Vec2(1, 1));
  // "screen ended" is missing: the button hears the end first and removes the screen listener
  // before its turn.
  EXPECT_EQ(log, (Names{"button began", "screen began", "button ended"}));
  log.clear();
  tap(Vec2(1, 1));
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchChangesTest, CallbackMayRemoveItsOwnNode) {
  Node* n = Node::create();
  scene()->addChild(n);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [n](Touch*, Event*) {
    // Takes the node out of the scene, and its listener with it, while that listener's callback is
    // still running.
    n->removeFromParent();
    n->setTag(7);  // still alive while its callback runs
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  screen(1);
  tap(Vec2(1, 1));
  EXPECT_FALSE(l->isRegistered());
  EXPECT_EQ(log, (Names{"screen began", "screen ended"}));
}

TEST_F(DispatchChangesTest, RegistrationRules) {
  auto* l = claimer("l", 1, false);
  dispatcher()->addEventListenerWithFixedPriority(l, 3);  // already registered: ignored
  auto* zero = EventListenerTouchOneByOne::create();
  dispatcher()->addEventListenerWithFixedPriority(zero, 0);  // the scene graph's priority
  dispatcher()->addEventListenerWithSceneGraphPriority(zero, nullptr);
  // The second registration neither moved the listener to 3 nor added it twice; the single "l
  // began" below shows the latter.
  EXPECT_EQ(l->getFixedPriority(), 1);
  EXPECT_FALSE(zero->isRegistered());
  tap(Vec2(1, 1));
  EXPECT_EQ(log, Names{"l began"});
}

TEST_F(DispatchChangesTest, KeysReachEveryListenerOnPressAndRelease) {
  std::vector<std::string> keys;
  // Registers 1 before -1, so hearing -1 first proves that the priority decides and not the
  // registration.
  for (int priority : {1, -1}) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&keys, priority](int code, Event* e) {
      EXPECT_EQ(e->getType(), Event::Type::KEYBOARD);
      keys.push_back("press " + std::to_string(code) + " at " + std::to_string(priority));
    };
    l->onKeyReleased = [&keys, priority](int code, Event*) {
      keys.push_back("release " + std::to_string(code) + " at " + std::to_string(priority));
    };
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
  }
  pressKey(KeyCode::BACK);
  // The press goes round both listeners before the release starts, and neither keeps the key from
  // the other.
  EXPECT_EQ(keys, (Names{"press 6 at -1", "press 6 at 1", "release 6 at -1", "release 6 at 1"}));
}

}  // namespace
