// Touch claims, swallowing, all-at-once lists and the frame's input queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputHelpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Names = std::vector<std::string>;

// Checks how touches are claimed, swallowed and gathered into lists, and how queued input is
// delivered in a frame. Listeners built by oneByOne() and screen() write name, phase and touch ids
// into one log, so a test can compare who heard what in which order. The first tests send phases
// through the input helpers; the later ones fill the dispatcher's queue and run a frame to deliver
// it. Ids are written without a separator, so "01" means touches 0 and 1.
std::string ids(const std::vector<Touch*>& touches) {
  std::string s;
  for (Touch* t : touches) s += std::to_string(t->getId());
  return s;
}

class TouchTest : public EngineTest {
 protected:
  EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

  // Claims the touches for which `claims` says so; logs "<name> <phase> <id>".
  EventListenerTouchOneByOne* oneByOne(const std::string& name, int priority, bool swallow,
                                       std::function<bool(Touch*)> claims) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    auto record = [this, name](const char* phase, Touch* t) {
      log.push_back(name + " " + phase + " " + std::to_string(t->getId()));
    };
    l->onTouchBegan = [record, claims](Touch* t, Event*) {
      // Logged before the claim is decided, so a listener that refuses a touch still shows that it
      // was asked.
      record("began", t);
      return claims(t);
    };
    l->onTouchMoved = [record](Touch* t, Event*) { record("moved", t); };
    l->onTouchEnded = [record](Touch* t, Event*) { record("ended", t); };
    l->onTouchCancelled = [record](Touch* t, Event*) { record("cancelled", t); };
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  // Logs "screen <phase> <ids>" for every list.
  EventListenerTouchAllAtOnce* screen(int priority = 1) {
    auto* l = EventListenerTouchAllAtOnce::create();
    auto record = [this](const char* phase) {
      // Makes one callback for each phase. It writes one entry for a whole list, not one for each
      // touch, which lets the tests tell two fingers in one call from two calls.
      return [this, phase](const std::vector<Touch*>& ts, Event* e) {
        EXPECT_EQ(e->getType(), Event::Type::TOUCH);
        log.push_back(std::string("screen ") + phase + " " + ids(ts));
      };
    };
    l->onTouchesBegan = record("began");
    l->onTouchesMoved = record("moved");
    l->onTouchesEnded = record("ended");
    l->onTouchesCancelled = record("cancelled");
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  static bool always(Touch*) { return true; }
  static bool never(Touch*) { return false; }

  Names log;
};

TEST_F(TouchTest, TouchKnowsWhereItStartedWasAndIs) {
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    // Overwritten by each move, so only the last one is left to compare.
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
  };
  dispatcher()->addEventListenerWithFixedPriority(l, 1);
  touchBegan(Vec2(10, 20), 3);
  touchMoved(Vec2(15, 22), 3);
  touchMoved(Vec2(18, 30), 3);
  // Start, previous and current location, then the delta, which is current minus previous: (18 -
  // 15, 30 - 22) = (3, 8). The id plays no part here, but it must be the same in all three calls.
  EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {15, 22}, {18, 30}, {3, 8}}));
}

TEST_F(TouchTest, OnlyTheListenersThatClaimedATouchHearItsRest) {
  oneByOne("taker", 1, false, always);
  oneByOne("refuser", 2, false, never);
  touchBegan(Vec2(1, 1));
  touchMoved(Vec2(2, 2));
  touchEnded(Vec2(3, 3));
  touchBegan(Vec2(1, 1), 1);
  touchCancelled(Vec2(1, 1), 1);
  // A claim holds for one touch only: the refuser misses the rest of touch 0 but is asked afresh
  // for touch 1. A cancel goes to the claimer just as an end does.
  EXPECT_EQ(log, (Names{"taker began 0", "refuser began 0", "taker moved 0", "taker ended 0", "taker began 1",
                        "refuser began 1", "taker cancelled 1"}));
}

TEST_F(TouchTest, SwallowingClaimKeepsTheTouchFromEveryoneAfter) {
  // A swallowing listener that takes touches on the left half only, as a menu over the screen does.
  oneByOne("menu", -1, true, [](Touch* t) { return t->getLocation().x < 100; });
  oneByOne("later", 2, false, always);
  screen(1);

  tap(Vec2(50, 10));  // on the menu
  // Claimed and swallowed, so neither the later listener nor the screen hears any phase of it.
  EXPECT_EQ(log, (Names{"menu began 0", "menu ended 0"}));

  log.clear();
  tap(Vec2(150, 10));  // beside it: the menu refuses, everyone else hears it
  // "later" has priority 2 and the screen 1, yet "later" comes first: one-by-one listeners have
  // their turn before the all-at-once lists, whatever their priorities.
  EXPECT_EQ(log, (Names{"menu began 0", "later began 0", "screen began 0", "later ended 0", "screen ended 0"}));

  // A swallowed touch stays away from the screen while it moves, also while another finger moves.
  log.clear();
  touchBegan(Vec2(50, 10), 0);
  touchBegan(Vec2(150, 10), 1);
  touchesMoved({{0, Vec2(60, 10)}, {1, Vec2(160, 10)}});
  // Both fingers moved, but touch 0 belongs to the menu and is left out of the list.
  EXPECT_EQ(log.back(), "screen moved 1");
}

TEST_F(TouchTest, NonSwallowingClaimLetsTheTouchThrough) {
  oneByOne("scrollMenu", -1, false, always);
  screen(1);
  tap(Vec2(1, 1));
  EXPECT_EQ(log, (Names{"scrollMenu began 0", "screen began 0", "scrollMenu ended 0", "screen ended 0"}));
}

TEST_F(TouchTest, AllAtOnceListsGatherAFramesTouchesAndMovesCarryEveryFingerDown) {
  screen();
  touchesBegan({{0, Vec2(10, 10)}, {1, Vec2(20, 20)}});
  touchMoved(Vec2(12, 10), 0);  // one finger moves: the pinch sees both
  touchEnded(Vec2(12, 10), 0);
  touchMoved(Vec2(25, 20), 1);
  touchesEnded({{1, Vec2(25, 20)}});
  // The first move lists both fingers though only 0 moved. After 0 has ended, the next move lists
  // 1 alone.
  EXPECT_EQ(log, (Names{"screen began 01", "screen moved 01", "screen ended 0", "screen moved 1", "screen ended 1"}));
  EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
}

TEST_F(TouchTest, EventsForTouchesThatAreNotDownAreDropped) {
  screen();
  touchMoved(Vec2(1, 1), 4);
  touchEnded(Vec2(1, 1), 4);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, AnIdThatBeginsAgainCancelsTheTouchThatLostItsEnd) {
  oneByOne("menu", 1, false, always);
  touchBegan(Vec2(1, 1));
  // The same id goes down again with no end between. The claimer is told of a cancel first, so its
  // began calls stay paired, and the count stays at one.
  touchBegan(Vec2(5, 5));
  EXPECT_EQ(log, (Names{"menu began 0", "menu cancelled 0", "menu began 0"}));
  EXPECT_EQ(dispatcher()->getTouchCount(), 1u);
}

// ---------- the queue ----------

TEST_F(TouchTest, QueuedInputWaitsForTheFrameAndComesInOrder) {
  screen();
  auto* keyboard = EventListenerKeyboard::create();
  keyboard->onKeyReleased = [this](int code, Event*) { log.push_back("key " + std::to_string(code)); };
  dispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
  Vec2 movedTo;
  auto* where = EventListenerTouchAllAtOnce::create();
  where->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) { movedTo = ts[0]->getLocation(); };
  dispatcher()->addEventListenerWithFixedPriority(where, 2);

  dispatcher()->queueTouch(TouchPhase::BEGAN, 0, Vec2(1, 1));
  dispatcher()->queueTouch(TouchPhase::BEGAN, 1, Vec2(2, 2));
  dispatcher()->queueTouch(TouchPhase::MOVED, 0, Vec2(3, 3));
  dispatcher()->queueTouch(TouchPhase::MOVED, 0, Vec2(4, 4));  // coalesced: latest location
  // Queued between the moves and the end; it must be delivered at that place and not before or
  // after all the touches.
  dispatcher()->queueKey(KeyCode::BACK, false);
  dispatcher()->queueTouch(TouchPhase::ENDED, 0, Vec2(4, 4));
  EXPECT_TRUE(log.empty());
  frames(1);
  // The two presses share one list, and the two moves of finger 0 became a single move that lists
  // both fingers.
  EXPECT_EQ(log, (Names{"screen began 01", "screen moved 01", "key 6", "screen ended 0"}));
  EXPECT_EQ(movedTo, Vec2(4, 4));

  log.clear();
  // Shows that the first frame emptied the queue and nothing is delivered twice.
  frames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, AFramesTouchesAreGatheredByPhaseWithoutReorderingOneTouch) {
  // Claims touch 2 only, so the log shows where that touch's end falls among the lists.
  oneByOne("menu", -1, false, [](Touch* t) { return t->getId() == 2; });
  screen();
  // Fingers 0 and 1 land with a move between them: still one began list.
  dispatcher()->queueTouch(TouchPhase::BEGAN, 0, Vec2(1, 1));
  dispatcher()->queueTouch(TouchPhase::MOVED, 0, Vec2(2, 1));
  dispatcher()->queueTouch(TouchPhase::BEGAN, 1, Vec2(5, 5));
  dispatcher()->queueTouch(TouchPhase::ENDED, 0, Vec2(2, 1));
  dispatcher()->queueTouch(TouchPhase::ENDED, 1, Vec2(5, 5));
  // Touch 2 taps twice within the frame: its second press comes after its first release.
  dispatcher()->queueTouch(TouchPhase::BEGAN, 2, Vec2(9, 9));
  dispatcher()->queueTouch(TouchPhase::ENDED, 2, Vec2(9, 9));
  dispatcher()->queueTouch(TouchPhase::BEGAN, 2, Vec2(9, 9));
  dispatcher()->queueTouch(TouchPhase::ENDED, 2, Vec2(9, 9));
  frames(1);
  // The first round holds one press, the move and one release of each touch, so all three fingers
  // share its lists. Touch 2's second press cannot join the first began list without overtaking
  // its own release, so it opens a second round. Within a phase the menu hears before the screen.
  EXPECT_EQ(log, (Names{"menu began 0", "menu began 1", "menu began 2", "screen began 012", "screen moved 012",
                        "menu ended 2", "screen ended 012", "menu began 2", "screen began 2", "menu ended 2",
                        "screen ended 2"}));
}

TEST_F(TouchTest, TouchesWaitOutATransitionButKeysDoNot) {
  screen();
  auto* keyboard = EventListenerKeyboard::create();
  keyboard->onKeyReleased = [this](int, Event*) { log.push_back("key"); };
  dispatcher()->addEventListenerWithFixedPriority(keyboard, 1);

  touchBegan(Vec2(1, 1), 0);  // down before the fade
  director()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
  // The fade has to be running before the input below is queued.
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
  // Forgets what was heard up to here, the began of touch 0 included.
  log.clear();

  dispatcher()->queueTouch(TouchPhase::ENDED, 0, Vec2(1, 1));
  dispatcher()->queueTouch(TouchPhase::BEGAN, 1, Vec2(1, 1));
  dispatcher()->queueKey(KeyCode::BACK, false);
  frames(1);
  // Neither the end of touch 0 nor the began of touch 1 reaches the screen during the fade.
  EXPECT_EQ(log, Names{"key"});
  EXPECT_EQ(dispatcher()->getTouchCount(), 0u);  // the touch that ended meanwhile is forgotten

  // Longer than the 0.5 seconds of the fade, so it is over after this step.
  tick(0.6f);
  ASSERT_FALSE(director()->isInTransition());
  tap(Vec2(1, 1));
  // Touch 1 does not turn up after the fade, so its press was dropped and not held back. Id 0
  // begins with no cancel before it, which shows the old touch 0 was really forgotten.
  EXPECT_EQ(log, (Names{"key", "screen began 0", "screen ended 0"}));
}

}  // namespace
