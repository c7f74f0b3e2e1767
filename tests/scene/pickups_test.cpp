// What flies across the main screen: ether balls credited on arrival (at once with low effects),
// their bulge away from the gauge, the coin, orb and crystal flights, and the box collector.
#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"

namespace scene_test {
namespace {

using engine::Vec2;

// A stage battle is opened with its board halted, the screen's children are recorded, a pick-up is
// launched, and time is stepped by hand with tick or frames. What flew is then found by comparing
// the children with that record at one depth: 3 for ether balls, 10 for the burst, 5010 for coins,
// orbs and crystals. The ether pool shows when a ball was credited.
class PickupsTest : public BoardSideTest {
 protected:
  // A stage battle whose board stands still, so that only the pick-ups change the ether.
  BattleScene* openQuietBattle() {
    // Null when the battle did not open, so callers assert on the result before they touch the
    // board.
    BattleScene* screen = openStageBattle();
    if (!screen) return nullptr;
    screen->board->battleState = kBattleFinished;
    // Room far beyond the 25 and 40 credited below, and a pool at zero, so the pool read later
    // equals the ball's amount.
    screen->board->ether.etherCapacity = 100000;
    screen->board->ether.etherPool = 0;
    return screen;
  }
  // The children added to the screen at the depth since `before` was taken.
  static std::vector<engine::Node*> addedAt(BattleScene* screen, const std::vector<engine::Node*>& before, int z) {
    std::vector<engine::Node*> added;
    for (engine::Node* child : screen->getChildren()) {
      // Nodes are matched by pointer, so one already in the record stays out even if its depth has
      // changed since.
      if (child->getLocalZOrder() == z && std::find(before.begin(), before.end(), child) == before.end()) {
        added.push_back(child);
      }
    }
    return added;
  }
};

TEST_F(PickupsTest, AnEtherBallCountsWhenItArrives) {
  BattleScene* screen = openQuietBattle();
  ASSERT_NE(screen, nullptr);
  // A copy, not a reference: nodes added later must not slip into the record they are compared
  // with.
  const std::vector<engine::Node*> before = screen->getChildren();
  screen->drawEtherBall(Vec2(300, 500), 40);
  ASSERT_EQ(addedAt(screen, before, 3).size(), 1u);
  EXPECT_EQ(screen->board->ether.etherPool, 0);
  tick(0.25f);
  EXPECT_EQ(screen->board->ether.etherPool, 0);  // the shortest flight takes 0.3 s
  // 0.65 s after the launch, by which time the ball has landed and left the screen.
  tick(0.4f);
  EXPECT_EQ(screen->board->ether.etherPool, 40);
  EXPECT_TRUE(addedAt(screen, before, 3).empty());
  EXPECT_EQ(addedAt(screen, before, 10).size(), 1u);  // the burst at the gauge
}

TEST_F(PickupsTest, WithLowEffectsTheEtherIsThereAtOnceAndNothingFlies) {
  BattleScene* screen = openQuietBattle();
  ASSERT_NE(screen, nullptr);
  dataManager->isLowEffect = true;
  const std::vector<engine::Node*> before = screen->getChildren();
  screen->drawEtherBall(Vec2(300, 500), 25);
  EXPECT_EQ(screen->board->ether.etherPool, 25);
  EXPECT_TRUE(addedAt(screen, before, 3).empty());
}

TEST_F(PickupsTest, ABallBulgesAwayFromTheGaugeSide) {
  BattleScene* screen = openQuietBattle();
  ASSERT_NE(screen, nullptr);
  // One start on each side of x = 40: from 10 the ball must first swing further left, from 300
  // further right.
  for (float x : {10.f, 300.f}) {
    const std::vector<engine::Node*> before = screen->getChildren();
    screen->drawEtherBall(Vec2(x, 500), 1);
    std::vector<engine::Node*> ball = addedAt(screen, before, 3);
    ASSERT_EQ(ball.size(), 1u);
    // Read early in the flight, while the ball still exists and has not yet turned back towards
    // the gauge.
    frames(6);
    if (x < 40) {
      EXPECT_LT(ball[0]->getPositionX(), x);
    } else {
      EXPECT_GT(ball[0]->getPositionX(), x);
    }
    EXPECT_GT(ball[0]->getPositionY(), 500.f);
    // Lets this ball land and go before the next round takes its record.
    tick(1.f);
  }
}

TEST_F(PickupsTest, ResourcesFadeInThenFlyToTheirCounterAndGo) {
  BattleScene* screen = openQuietBattle();
  ASSERT_NE(screen, nullptr);
  const char* prefixes[] = {"coin_0", "orb_0", "crystal_0"};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    const std::vector<engine::Node*> before = screen->getChildren();
    screen->drawResourceObj(Vec2(320, 500), kind, 0.5f);
    std::vector<engine::Node*> added = addedAt(screen, before, 5010);
    ASSERT_EQ(added.size(), 1u);
    auto* piece = dynamic_cast<engine::Sprite*>(added[0]);
    ASSERT_NE(piece, nullptr);
    // rfind with position 0 can only match at the start, so a result of 0 means the frame name
    // begins with the prefix.
    EXPECT_EQ(piece->getSpriteFrameName().rfind(prefixes[kind], 0), 0u);
    // The start is scattered sideways by up to 50 points, here between 270 and 370.
    EXPECT_LE(std::abs(piece->getPositionX() - 320), 50.f);
    EXPECT_EQ(piece->getOpacity(), 0);
    tick(0.55f);
    EXPECT_EQ(piece->getOpacity(), 255);
    // 1.85 s in all. The piece has been removed by now, so only the children are searched and its
    // pointer is not used again.
    tick(1.3f);
    EXPECT_TRUE(addedAt(screen, before, 5010).empty());
  }
}

TEST_F(PickupsTest, TheCollectorOpensEveryBoxAndSlidesAway) {
  BattleScene* screen = openQuietBattle();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->sideColumn.boxCollectButton, nullptr);
  for (int i = 0; i < 3; ++i) screen->board->dropItemBox(Vec2(100.f + 50 * i, 300), false);
  ASSERT_EQ(screen->board->itemBoxes.size(), 3u);
  // These references keep the boxes alive after the board's list is emptied, so their parent can
  // still be read.
  std::vector<engine::RefPtr<engine::Sprite>> boxes(screen->board->itemBoxes.begin(), screen->board->itemBoxes.end());
  screen->allGetItemBoxCallback(nullptr);
  EXPECT_EQ(screen->board->itemBoxes.size(), 0u);
  for (const auto& box : boxes) EXPECT_EQ(box->getParent(), nullptr);  // each one opened
  const float w = dataManager->designSize.width;
  EXPECT_FALSE(screen->sideColumn.boxCollectButton->isEnabled());
  EXPECT_EQ(screen->sideColumn.boxCollectButton->getPosition(), Vec2(w / 2 - 42, -500));
  // A mark set by hand: finding 0 at the end shows that finishing the slide reset the tag.
  screen->sideColumn.boxCollectButton->setTag(1);
  tick(2.05f);
  EXPECT_EQ(screen->sideColumn.boxCollectButton->getPosition(), Vec2(w / 2 + 200, -500));
  EXPECT_EQ(screen->sideColumn.boxCollectButton->getTag(), 0);
}

}  // namespace
}  // namespace scene_test
