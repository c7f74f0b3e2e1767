// Airships: the flight rule, the bomber's power, life and bombs, the bomb's reach and budget, and the
// reward airship's touches.
#include <vector>

#include "battle/global/AirshipRules.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/ScriptedRandom.h"
#include "global_fixture.h"

namespace battle_test {
namespace {

using airship_rules::RewardKind;
using engine::Vec2;

// Helpers for ships on a quiet field: one adds a ship through the board, the others count bombs
// and particle systems among the board's nodes.
class AirshipTest : public QuietFieldTest {
 protected:
  // A reward of 0 makes a bomber, anything else a reward ship. The result is the last ship in the
  // board's list, and null only when that list is empty.
  AirPlane* addShip(int side, int reward) {
    board->addJoinZeppelin(side, reward, reward ? 1 : 10);
    return board->airships.empty() ? nullptr : board->airships.back();
  }

  // Bombs are recognised by their sprite frame, and only as direct children of the board.
  int slugsOnBoard() const {
    int count = 0;
    for (engine::Node* child : board->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getSpriteFrameName() == "slug.png") ++count;
    }
    return count;
  }

  // Particle systems anywhere under the board.
  static int systemsUnder(const engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node->getChildren()) {
      if (dynamic_cast<engine::ParticleSystem*>(child)) ++count;
      count += systemsUnder(child);
    }
    return count;
  }
};

// Directions run clockwise from 0, straight down: 2 is left, 4 up and 6 right, with the diagonals
// between. The order of the rules makes the sides uneven: at 100 to the left, a rise of 29 still
// counts as level (2) and a fall of 29 as down-left (1), while to the right the rise gives
// up-right (5) and the fall stays level (6). No movement at all gives 0.
TEST(AirshipRules, DirectionFollowsTheFirstRuleThatApplies) {
  struct Case {
    Vec2 delta;
    int direction;
  };
  const Case cases[] = {
      {{0, -100}, 0},  {{59, -10}, 0},   {{-100, -100}, 1}, {{-100, 29}, 2}, {{-100, -29}, 1},
      {{-59, 100}, 3},  // straight above but to the left: up-left, not up
      {{0, 100}, 4},   {{100, 100}, 5},  {{100, -29}, 6},   {{100, 0}, 6},   {{100, 29}, 5},
      {{100, -100}, 7}, {{0, 0}, 0},
  };
  const Vec2 from(600, 1000);
  for (const Case& c : cases) {
    EXPECT_EQ(airship_rules::flightDirection(from, Vec2(from.x + c.delta.x, from.y + c.delta.y)), c.direction)
        << c.delta.x << ", " << c.delta.y;
  }
}

TEST(AirshipRules, ALegIsAtMostNinetyAndEndsOnANearGoal) {
  // The goal is 500 away, so the leg covers 90/500 = 0.18 of the way: 300 x 0.18 = 54 and 400 x
  // 0.18 = 72.
  const Vec2 far = airship_rules::legEnd(Vec2(0, 0), Vec2(300, 400));
  EXPECT_NEAR(far.x, 54, 1e-4);
  EXPECT_NEAR(far.y, 72, 1e-4);
  // The goal is only 50 away, under the limit of 90, so the leg ends exactly on it.
  const Vec2 near = airship_rules::legEnd(Vec2(10, 10), Vec2(40, 50));
  EXPECT_EQ(near.x, 40);
  EXPECT_EQ(near.y, 50);
}

TEST(AirshipRules, TouchRewardKindAmountAndFloors) {
  // The first draw, r, picks the kind: 0 to 2 gives crystals, 3 to 80 orbs, and 81 upwards coins.
  // The second, u, scales the amount by 0.7 + 0.8u, and the fraction is cut off: 10 crystals at u
  // = 0.99 give 14.92, paid as 14. A wave reward of 0 still pays something.
  struct Case {
    int r;
    double u;
    int waveReward;
    RewardKind kind;
    int amount;
  };
  const Case cases[] = {
      {81, 0.0, 10, RewardKind::Coins, 840},    // 0.7 of 10 x 120
      {100, 0.5, 10, RewardKind::Coins, 1320},  // 1.1 of the base
      {80, 0.0, 10, RewardKind::Orbs, 84},      // 0.7 of 10 x 12
      {3, 0.0, 10, RewardKind::Orbs, 84},
      {2, 0.0, 100, RewardKind::Crystals, 70},  // 0.7 of 100
      {0, 0.99, 10, RewardKind::Crystals, 14},
      {90, 0.9, 0, RewardKind::Coins, 24},  // the floors
      {50, 0.9, 0, RewardKind::Orbs, 4},
      {1, 0.9, 0, RewardKind::Crystals, 2},
  };
  for (const Case& c : cases) {
    // The script feeds the draws in order, kind before amount, and the check on what remains
    // proves that both were used.
    engine::testing::ScriptedRandom random({static_cast<double>(c.r), c.u});
    const airship_rules::TouchReward reward = airship_rules::drawTouchReward(c.waveReward);
    EXPECT_EQ(reward.kind, c.kind) << c.r;
    EXPECT_EQ(reward.amount, c.amount) << c.r << " " << c.u;
    EXPECT_EQ(random.remaining(), 0u);
  }
}

// Power is read from the row of the ship's side, side 1 from row 0 and side 2 from row 1, and
// loses its fraction: 1234.9 becomes 1234. The ship keeps its own copy, so raising the global
// value to 9999 later does not change it.
TEST_F(AirshipTest, BomberTakesItsSidesPowerOnceAtItsCreation) {
  board->globalSkills.globalSkillPower[0][0] = 1234.9;
  board->globalSkills.globalSkillPower[1][0] = 50.5;
  AirPlane* ship = addShip(1, 0);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->bombPower, 1234);
  EXPECT_EQ(ship->lifeLeft, 100);
  EXPECT_EQ(ship->maxLife, 100);
  EXPECT_TRUE(ship->isActive);
  EXPECT_NE(ship->lifeBar, nullptr);
  EXPECT_EQ(ship->touchButton, nullptr);
  EXPECT_EQ(ship->getParent(), board);
  EXPECT_EQ(ship->battleScene, &screen);
  EXPECT_GE(ship->getPositionX(), 425);
  EXPECT_LE(ship->getPositionX(), 825);
  board->globalSkills.globalSkillPower[0][0] = 9999;
  EXPECT_EQ(ship->bombPower, 1234);
  // The opponent's bomber reads the opponent's row.
  EXPECT_EQ(addShip(2, 0)->bombPower, 50);
}

// The scripted draw is the number of bombs: 2 adds two slugs, and 0 adds none. No time passes
// between the two events, so the first two slugs are still in the air at the second count. The
// life bar shows 99 of 100 as a scale of 0.99.
TEST_F(AirshipTest, BomberSpendsASecondOfLifeAndDropsItsBombsOnTheNearestEnemy) {
  still(51, 2, Vec2(625, 1300));
  board->globalSkills.globalSkillPower[0][0] = 100;
  AirPlane* ship = addShip(1, 0);
  {
    engine::testing::ScriptedRandom random({2});
    board->airPlaneSecondEvent();
  }
  EXPECT_EQ(ship->lifeLeft, 99);
  EXPECT_FLOAT_EQ(ship->lifeBar->getScaleX(), 0.99f);
  EXPECT_EQ(slugsOnBoard(), 2);
  {
    engine::testing::ScriptedRandom random({0});
    board->airPlaneSecondEvent();
  }
  EXPECT_EQ(slugsOnBoard(), 2);
}

// The ship of side 2 drops its bomb towards a unit of its own side, but the blast harms only the
// other side. The player's unit stands 20 to the side of that point and is hit, while the unit
// aimed at loses nothing.
TEST_F(AirshipTest, OpponentsBomberAimsAtItsOwnSideAndHurtsThePlayersAround) {
  Unit* ownSide = still(51, 2, Vec2(625, 1300));
  Unit* player = still(1, 1, Vec2(645, 1300));
  board->globalSkills.globalSkillPower[1][0] = 100;
  AirPlane* ship = addShip(2, 0);
  {
    engine::testing::ScriptedRandom random({1});
    board->airPlaneSecondEvent();
  }
  // Stops the ship from dropping more bombs during the four seconds that the first one needs to
  // land.
  ship->isActive = false;
  EXPECT_EQ(slugsOnBoard(), 1);
  tick(4.0f);
  EXPECT_GT(lost(player), 0);
  EXPECT_EQ(lost(ownSide), 0);
}

TEST_F(AirshipTest, BomberWithoutALivingEnemyDropsNothing) {
  Unit* enemy = still(51, 2, Vec2(625, 1300));
  enemy->isAlive = false;
  addShip(1, 0);
  // The draw would allow two bombs, so the missing target alone explains why none falls.
  engine::testing::ScriptedRandom random({2});
  board->airPlaneSecondEvent();
  EXPECT_EQ(slugsOnBoard(), 0);
}

TEST_F(AirshipTest, BomberLeavesAtTheEndOfItsLife) {
  AirPlane* ship = addShip(1, 0);
  // The board lets go of the ship when it leaves, and this reference keeps it alive for the checks
  // that follow.
  const engine::RefPtr<AirPlane> keep(ship);
  // With one second left, the next battle second brings life to 0 and removes the ship within the
  // same call.
  ship->lifeLeft = 1;
  board->airPlaneSecondEvent();
  EXPECT_FALSE(ship->isActive);
  EXPECT_TRUE(board->airships.empty());
  EXPECT_EQ(ship->getParent(), nullptr);
}

// Vertical distance counts double on the board: 60 upwards is 120 and out of reach, while 100
// sideways is still hit. Both units hit lose a whole number near the bomb's power of 100, and the
// unit of the ship's own side loses nothing although it stands only 10 away.
TEST_F(AirshipTest, BombHitsAroundItsLandingAndLeavesTheBudgetAsItWas) {
  const Vec2 landing(600, 1000);
  Unit* target = still(51, 2, landing);
  Unit* beside = still(52, 2, Vec2(700, 1000));  // board distance 100
  Unit* above = still(53, 2, Vec2(600, 1060));   // board distance 120
  Unit* own = still(1, 1, Vec2(600, 1010));
  AirPlane* ship = addShip(1, 0);
  ship->isActive = false;  // drops nothing of its own meanwhile
  // Systems that other effects hold at this moment.
  board->budgets.particleCount = 3;
  board->drawCannonBomb(ship, landing, 100);
  EXPECT_EQ(board->budgets.particleCount, 4);  // the tail, counted whatever the budget
  tick(3.0f);
  for (const Unit* hit : {target, beside}) {
    EXPECT_GE(lost(hit), 69);
    EXPECT_LE(lost(hit), 130);
    EXPECT_EQ(lost(hit), static_cast<int>(lost(hit)));  // truncated
  }
  EXPECT_EQ(lost(above), 0);
  EXPECT_EQ(lost(own), 0);
  EXPECT_EQ(slugsOnBoard(), 0);
  EXPECT_EQ(board->budgets.particleCount, 3);  // each system given back once
  // The extra second lets the particles already emitted die out, so that a system still found
  // afterwards is one that was never stopped.
  tick(1.0f);
  EXPECT_EQ(systemsUnder(board), 0);  // the tail was stopped with its bomb
}

TEST_F(AirshipTest, BombLandingAfterTheBattleEndedDoesNothing) {
  Unit* target = still(51, 2, Vec2(600, 1000));
  AirPlane* ship = addShip(1, 0);
  ship->isActive = false;
  board->drawCannonBomb(ship, target->getPosition(), 100);
  // The battle ends while the bomb is in flight. Its landing then hurts nobody, but the slug is
  // still removed and its particle count given back.
  board->battleState = kBattleStageCleared;
  screen.battleEndHold = true;
  tick(3.0f);
  EXPECT_EQ(lost(target), 0);
  EXPECT_EQ(slugsOnBoard(), 0);
  EXPECT_EQ(board->budgets.particleCount, 0);
}

TEST_F(AirshipTest, RewardShipPaysEachTouchUntilItsTouchesAreUsed) {
  board->wave.waveReward = 0;
  AirPlane* ship = addShip(1, 1);
  ASSERT_NE(ship, nullptr);
  const engine::RefPtr<AirPlane> keep(ship);
  EXPECT_EQ(ship->isRewardShip, 1);
  EXPECT_GE(ship->lifeLeft, 5);
  EXPECT_LE(ship->lifeLeft, 14);
  EXPECT_NE(ship->touchButton, nullptr);
  EXPECT_EQ(ship->lifeBar, nullptr);

  // Untouched, it never leaves.
  for (int i = 0; i < 200; ++i) board->airPlaneSecondEvent();
  ASSERT_EQ(board->airships.size(), 1u);

  // While the tab contents are shown, a touch is ignored and costs the ship no life.
  screen.tabContentsShown = true;
  const int touches = ship->lifeLeft;
  ship->btnClickCallback(ship->touchButton);
  EXPECT_EQ(ship->lifeLeft, touches);
  screen.tabContentsShown = false;

  const double gold = userData->getGold();
  // The two touches beyond the last life pay nothing: life stops at 0 and the quest goal counts
  // only the touches that were left.
  for (int i = 0; i < touches + 2; ++i) ship->btnClickCallback(ship->touchButton);
  EXPECT_EQ(ship->lifeLeft, 0);
  EXPECT_EQ(screen.goalTotal(9), touches);
  // The kind of each reward is left to chance here and need not be gold, so the test can only ask
  // that gold does not fall.
  EXPECT_GE(userData->getGold(), gold);
  EXPECT_EQ(board->airships.size(), 1u);  // it stays until the next battle second
  board->airPlaneSecondEvent();
  EXPECT_TRUE(board->airships.empty());
  EXPECT_EQ(ship->getParent(), nullptr);
}

TEST_F(AirshipTest, RewardShipAnswersATapOnItsButton) {
  AirPlane* ship = addShip(1, 1);
  // The flight is stopped and the ship put at a fixed point, so that the button is still under the
  // tap when it comes.
  ship->stopAllActions();
  ship->setPosition(Vec2(320, 480));
  frames(1);
  const int touches = ship->lifeLeft;
  // Goes through the input path instead of calling the callback, which shows that the button is
  // wired to it: one tap costs one life and counts once.
  engine::testing::tap(ship->touchButton);
  frames(1);
  EXPECT_EQ(ship->lifeLeft, touches - 1);
  EXPECT_EQ(screen.goalTotal(9), 1);
}

}  // namespace
}  // namespace battle_test
