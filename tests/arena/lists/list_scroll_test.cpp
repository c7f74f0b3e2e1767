// What the four lists share: the drag follows the finger, the glide slows and stops, a list dragged
// past its ends is pulled back, and a tick sounds every 100 points of scrolling.
#include <cmath>

#include "arena/CommentListLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/UserDetailsLayer.h"
#include "lists_fixture.h"

namespace lists_test {
namespace {

TEST(ArenaListDrag, TheDragFactorSlowsAboveTheScreenAndSpeedsUpBelowTheTop) {
  struct Case {
    float y, maxScroll, contentHeight, designHeight, factor;
  };
  const Case cases[] = {
      {500, 2000, 960, 960, 1.f},       // within the screen
      {0, 2000, 960, 960, 1.f},         // at the top position
      {960, 2000, 960, 960, 1.f},       // at the screen's height
      {-96, 2000, 960, 960, 1.1f},      // below the top: further than the finger
      {-960, 2000, 960, 960, 2.f},
      {1000, -500, 960, 960, 0.5208333f},  // above the screen with a short list: (y + L) / ch
      {1200, 2000, 960, 960, 1.f},      // that ratio above 1 counts as 1
      {500, 2000, 0, 960, 1.f},         // no height: no scaling
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ArenaListLayer::dragFactor(c.y, c.maxScroll, c.contentHeight, c.designHeight), c.factor, 1e-5f)
        << c.y << " " << c.maxScroll;
  }
}

class ListScrollTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    list = addList<HistoryListLayer>();
    for (int i = 0; i < 50; ++i) userData->arenaHistoryList.push_back(entry(i));
    list->reloadHistoryList();
  }
  void drag(float dy) { list->touchMoveCheck(engine::Vec2(3, dy)); }
  // Runs frames until the glide stops; the number of frames, or -1 when it never did.
  int glideToRest(int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (list->glideState == ArenaListLayer::kIdle) return n;
    }
    return -1;
  }

  HistoryListLayer* list = nullptr;
};

TEST_F(ListScrollTest, TheListFollowsTheFingerVerticallyOnly) {
  list->setPosition(0, 300);
  EXPECT_TRUE(list->touchBeganCheck(engine::Vec2(10, 10)));
  drag(25);
  EXPECT_EQ(list->getPosition(), engine::Vec2(0, 325));
  EXPECT_FLOAT_EQ(list->velocity, -25);
  EXPECT_EQ(list->lastPosition, engine::Vec2(0, 325));
  drag(-40);
  EXPECT_EQ(list->getPosition(), engine::Vec2(0, 285));
  EXPECT_FLOAT_EQ(list->velocity, 40);

  // Below its top position the list moves further than the finger.
  list->setPosition(0, -list->getContentSize().height / 10);
  drag(-10);
  EXPECT_FLOAT_EQ(list->getPositionY(), -list->getContentSize().height / 10 - 11);
}

TEST_F(ListScrollTest, ATickSoundsOncePastEveryHundredPointsOfDragging) {
  const int before = effects(ArenaListLayer::kTickSound);
  for (int i = 0; i < 10; ++i) drag(10);  // exactly 100: not yet
  EXPECT_EQ(effects(ArenaListLayer::kTickSound), before);
  drag(-1);
  EXPECT_EQ(effects(ArenaListLayer::kTickSound), before + 1);
  EXPECT_FLOAT_EQ(list->scrollSound, 0);
  drag(150);
  EXPECT_EQ(effects(ArenaListLayer::kTickSound), before + 2);

  // The sum starts again when the finger lifts.
  drag(60);
  list->touchEndCheck(engine::Vec2());
  drag(60);
  EXPECT_EQ(effects(ArenaListLayer::kTickSound), before + 2);

  dataManager->seOn = false;
  drag(500);
  EXPECT_EQ(effects(ArenaListLayer::kTickSound), before + 2);
}

TEST_F(ListScrollTest, AfterTheFingerLiftsTheListGlidesOnSlowingUntilItStops) {
  list->setPosition(0, 400);
  drag(-20);  // velocity 20: the list glides on downward
  list->touchEndCheck(engine::Vec2());
  EXPECT_EQ(list->glideState, ArenaListLayer::kGliding);
  const float start = list->getPositionY();
  frames(1);
  const float firstStep = list->getPositionY() - start;
  EXPECT_NEAR(firstStep, -(20 - 5 * FRAME * 20), 1e-3f);
  frames(1);
  EXPECT_GT(list->getPositionY() - start - firstStep, firstStep);  // the next step is smaller
  ASSERT_GT(glideToRest(), 0);
  // The glide covers about velocity / (5 dt) in all, minus the stopped tail.
  const float covered = start - list->getPositionY();
  EXPECT_NEAR(covered, 20 / (5 * FRAME) - 20, 25);
  EXPECT_EQ(list->lastPosition, list->getPosition());
  const float rest = list->getPositionY();
  frames(10);
  EXPECT_FLOAT_EQ(list->getPositionY(), rest);
}

TEST_F(ListScrollTest, AListDraggedPastEitherEndIsPulledBackIntoItsRange) {
  struct Case {
    float from;
    float to;
  };
  const float bound = static_cast<float>(list->maxScroll);
  ASSERT_GT(bound, 0);
  const Case cases[] = {{-300, 0}, {bound + 400, bound}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    list->setPosition(0, c.from);
    drag(c.from < 0 ? -30 : 30);  // still pushing outward when the finger lifts
    list->touchEndCheck(engine::Vec2());
    frames(1);
    EXPECT_FLOAT_EQ(list->velocity, 0);  // the pull-back drops the glide's speed
    ASSERT_GT(glideToRest(), 0);
    EXPECT_NEAR(list->getPositionY(), c.to, 0.1f / (5 * FRAME) + 0.01f);
  }
}

TEST_F(ListsTest, EveryListTakesTheTouchesOfItsPage) {
  ArenaListLayer* lists[] = {addList<RankerListLayer>(), addList<HistoryListLayer>(), addList<CommentListLayer>(),
                             addList<UserDetailsLayer>()};
  for (ArenaListLayer* list : lists) {
    EXPECT_TRUE(list->touchBeganCheck(engine::Vec2()));
    EXPECT_TRUE(list->touchMoveCheck(engine::Vec2(0, 12)));
    EXPECT_FLOAT_EQ(list->getPositionY(), 12);
    EXPECT_TRUE(list->touchEndCheck(engine::Vec2()));
    EXPECT_EQ(list->glideState, ArenaListLayer::kGliding);
    EXPECT_EQ(list->lobby, lobby.get());
  }
  frames(600);
  for (ArenaListLayer* list : lists) EXPECT_EQ(list->glideState, ArenaListLayer::kIdle);
}

}  // namespace
}  // namespace lists_test
