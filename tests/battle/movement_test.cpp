// Movement and the action chain: the geometry helpers, the waypoint and its free-spot nudges, the
// step duration, and the walking, idle, attack and hop-back steps on a stepped clock.
#include <cmath>

#include "act_fixture.h"
#include "battle/movement/BoardGeometry.h"
#include "engine/util/CRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using MovementTest = ActTest;

constexpr int kSoldier = 1;
constexpr int kArcher = 2;
constexpr int kGoblin = 51;

// Angles grow clockwise from a sprite pointing right, while y grows upward, so a target above
// gives 270.
TEST(BoardGeometryTest, ArrowAngleTurnsASpritePointingRightTowardTheTarget) {
  struct Case {
    Vec2 to;
    float degrees;
  };
  // The results are not brought into one turn: right is 360 and straight down is 450, yet down to
  // the right is 45. Code that compares angles has to allow for that.
  const Case cases[] = {
      {{110, 100}, 360}, {{90, 100}, 180}, {{100, 110}, 270}, {{100, 90}, 450},
      {{110, 110}, 315}, {{110, 90}, 45},  {{90, 90}, 135},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(board_geometry::getArrowAngle({100, 100}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
  }
}

// 0 / 0 has no angle: a shot onto its own spot must not rotate its sprite by NaN.
TEST(BoardGeometryTest, ArrowAngleBetweenEqualPointsIsZero) {
  const float angle = board_geometry::getArrowAngle({300, 400}, {300, 400});
  EXPECT_FALSE(std::isnan(angle));
  EXPECT_EQ(angle, 0.f);
}

// Height counts twice in board distance, so the same 135 units are 135 points sideways but only
// 67.5 upward.
TEST(BoardGeometryTest, KnockBackLands135BoardUnitsBeyondTheTarget) {
  const Vec2 landing = board_geometry::knuckbackPosAtStart({100, 100}, {200, 100});
  EXPECT_NEAR(landing.x, 335, 1e-3);
  EXPECT_NEAR(landing.y, 100, 1e-3);
  const Vec2 up = board_geometry::knuckbackPosAtStart({100, 100}, {100, 150});  // board distance 100
  EXPECT_NEAR(up.y, 150 + 67.5, 1e-3);
  // Equal points give no direction to extend, so the start comes back instead of a division by
  // zero.
  EXPECT_EQ(board_geometry::knuckbackPosAtStart({5, 5}, {5, 5}), Vec2(5, 5));
  EXPECT_EQ(board_geometry::cutPosAtStart({5, 5}, {5.5f, 5}, 10), Vec2(5, 5)) << "closer than 1: the start";
  // The last argument is the share of the way to go: half of (10, 20) is (5, 10).
  EXPECT_EQ(board_geometry::cutPosAtStart({0, 0}, {10, 20}, 0.5f), Vec2(5, 10));
}

// The time grows with the distance, where 90 units are a full step, and is multiplied by the
// second argument. Ten more in the first argument save only 0.01 s.
TEST(BoardGeometryTest, StepDurationAndChargeThresholds) {
  EXPECT_FLOAT_EQ(board_geometry::moveStepSeconds(2, 1.f, 90), 1.425f);
  EXPECT_FLOAT_EQ(board_geometry::moveStepSeconds(12, 0.5f, 90), (1.425f - 0.01f) * 0.5f);
  EXPECT_FLOAT_EQ(board_geometry::moveStepSeconds(2, 1.f, 0.2f), 1.425f / 90.f) << "at least one unit of distance";
  EXPECT_EQ(board_geometry::attackChargeThreshold(1, 2), 56);
  EXPECT_EQ(board_geometry::attackChargeThreshold(1, 1), 64);
  // Going from 1 to 2 in the second argument lowers the threshold by 8. At 20 the same slope would
  // be far below zero, so the result is held at 8; for class 11 it is 70.
  EXPECT_EQ(board_geometry::attackChargeThreshold(1, 20), 8);
  EXPECT_EQ(board_geometry::attackChargeThreshold(11, 20), 70);
  EXPECT_EQ(board_geometry::skillChargeThreshold(12), 24);
  EXPECT_EQ(board_geometry::skillChargeThreshold(30), 24);
}

// Inside the lane all eight directions are open. Left of it, at x 400, only down (0) and up (4)
// remain, and below it at x 625 only the sideways ones. The lists are compared in order, so a
// reordering fails too.
TEST(BoardGeometryTest, FreeSpotNudgesStayInTheLaneWhereTheyCan) {
  using board_geometry::freeSpotDirections;
  EXPECT_EQ(freeSpotDirections({625, 800}).list(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(freeSpotDirections({625, -5}).list(), (std::vector<int>{2, 6}));  // sideways only
  EXPECT_EQ(freeSpotDirections({900, -5}).list(), (std::vector<int>{4}));     // up
  EXPECT_EQ(freeSpotDirections({900, 1700}).list(), (std::vector<int>{0}));   // down
  EXPECT_EQ(freeSpotDirections({400, 800}).list(), (std::vector<int>{0, 4}));
  EXPECT_EQ(board_geometry::freeSpotOffset(4), Vec2(0, 6));
  EXPECT_EQ(board_geometry::freeSpotOffset(7), Vec2(7, -3));
}

TEST_F(MovementTest, WithoutAChosenEntryTheWaypointIsTheUnitsOwnSpot) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  // It stands 25 across and 10 up, close enough to count as blocking, so a nudge search would have
  // had a reason to move the waypoint.
  addFighter(kGoblin, 2, {600, 310});  // occupies the spot; no nudge is tried
  me->currentSkill = nullptr;
  EXPECT_EQ(board->resultGoalPos(me), Vec2(625, 300));
}

TEST_F(MovementTest, ABasicAttackerInsideItsReachStillStepsPartOfTheWay) {
  Unit* me = addFighter(kArcher, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 350});  // board distance 100, inside a reach of 135
  // The waypoint needs a chosen entry, a target and an action code. Without the entry it would
  // just be the unit's own spot.
  me->setResetMacro();
  me->currentSkill = me->battleMacro.front().get();
  me->target = enemy;
  me->actionCode = 70000;
  me->attackRange = 3;
  // Nudges draw from the C generator, so the seed makes the run repeatable.
  engine::CRandom::srand(7);
  const Vec2 w = board->resultGoalPos(me);
  // 90 / 135 of the way is y 333.3, next to the enemy: the free-spot search nudges it at most ten
  // times by up to 6 vertically or 14 sideways.
  EXPECT_NEAR(w.y, 300 + 50 * 90.f / 135.f, 60.f);
  EXPECT_GE(w.x, 425);
  EXPECT_LE(w.x, 825);
  me->attackRange = 1;
  enemy->setPosition(625, 2000);  // far: a whole step of 90 board units
  const Vec2 far = board->resultGoalPos(me);
  // The full step is 45 points in height, to y 345, where nobody stands, so no nudge blurs the
  // distance.
  EXPECT_NEAR(board_geometry::rawBoardDistance({625, 300}, far), 90, 1e-3);
}

// A step of 90 board units is 45 points in height. With the enemy above, fleeing from y 300 leads
// to 255. From y 0 the buff has no effect on the direction, and the unit walks toward the enemy to
// 45.
TEST_F(MovementTest, HorrorTurnsAWalkerAwayOnlyInsideTheLane) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 1000});
  me->setResetMacro();
  me->currentSkill = me->battleMacro.front().get();
  me->target = enemy;
  me->actionCode = 70000;
  board->drawBuffUnit(me, 25, 10);
  ASSERT_TRUE(board->isBuffCheckUnit(me, 25, false));
  EXPECT_NEAR(board->resultGoalPos(me).y, 255, 1e-3) << "90 board units away from the enemy";
  me->setPosition(625, 0);  // on the lane's edge: not strictly inside
  EXPECT_NEAR(board->resultGoalPos(me).y, 45, 1e-3);
}

TEST_F(MovementTest, AnOccupiedWaypointIsNudgedAtMostTenTimesByTheCGenerator) {
  Unit* me = addFighter(kSoldier, 1, {625, 800});
  // The goblins stand 20 apart from x 585 to 665, so a single sideways nudge does not get clear of
  // the row.
  for (int i = 0; i < 5; ++i) addFighter(kGoblin, 2, {625.f + 20 * (i - 2), 800});
  EXPECT_TRUE(board->isExistUnitAndObjAtCurPosition({625, 800}));
  EXPECT_TRUE(board->isExistUnitAndObjAtCurPosition({655, 830})) << "30 on both axes still counts";
  // Every unit is at y 800, so 31 above is free whatever the x.
  EXPECT_FALSE(board->isExistUnitAndObjAtCurPosition({625, 831}));
  engine::CRandom::srand(3);
  const Vec2 nudged = board->bestEmptyPostion({625, 800}, {625, 800}, 10);
  // The first search has used up draws, so the generator must be seeded again before the two
  // results can be compared.
  engine::CRandom::srand(3);
  EXPECT_EQ(board->bestEmptyPostion({625, 800}, {625, 800}, 10), nudged) << "the same seed, the same nudges";
  // Ten nudges of at most 14 sideways and 6 in height give these bounds.
  EXPECT_LE(std::abs(nudged.x - 625), 140.f);
  EXPECT_LE(std::abs(nudged.y - 800), 60.f);
  // With no tries left the spot is returned even though it is occupied.
  EXPECT_EQ(board->bestEmptyPostion({625, 800}, {625, 800}, 0), Vec2(625, 800));
  me->isAlive = false;
  for (Unit* u : board->units) u->isAlive = false;
  EXPECT_EQ(board->bestEmptyPostion({625, 800}, {625, 800}, 10), Vec2(625, 800)) << "bodies do not block";
  // A fire patch blocks; a potion pool does not.
  board->groundEffects.pushBack(engine::create<EffectObject>(EffectObject::FirePatch, 10, nullptr, Vec2(625, 1000)));
  board->groundEffects.pushBack(engine::create<EffectObject>(EffectObject::HealingPool, 10, nullptr, Vec2(625, 1200)));
  EXPECT_TRUE(board->isExistUnitAndObjAtCurPosition({640, 1020}));
  EXPECT_FALSE(board->isExistUnitAndObjAtCurPosition({625, 1200}));
}

TEST_F(MovementTest, AWalkerChainsStepsTowardItsTargetAndChoosesAgainMeanwhile) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 1000});
  // The enemy is held in place, so the distance covered is the walker's own.
  enemy->canAct = false;
  me->setResetMacro();
  me->currentSkill = me->battleMacro.front().get();
  me->target = enemy;
  me->actionCode = 70000;
  board->toMoveAction(me);
  EXPECT_EQ(me->actionState, 1);
  // The unit is ready to decide while its step still runs, which lets it choose again on the way.
  EXPECT_EQ(me->decisionState, 1);
  EXPECT_FLOAT_EQ(me->moveFrameDelay, 0.064f);
  const float before = me->getPositionY();
  tick(3.0f);
  // One step is 45 high, so passing 60 takes a second one, started without another call from the
  // test.
  EXPECT_GT(me->getPositionY(), before + 60) << "several 45-high steps in 3 s";
}

TEST_F(MovementTest, UnitsThatCannotActNeitherWalkNorIdleWhileTheBattleRuns) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  me->canAct = false;
  // The states are set to values that neither walking nor idling would leave behind, so any write
  // by the two calls shows.
  me->actionState = 4;
  me->decisionState = 3;
  board->toMoveAction(me);
  board->toIdleAction(me);
  EXPECT_EQ(me->actionState, 4);
  EXPECT_EQ(me->decisionState, 3);
  // Once the stage is cleared, the idle step also applies to a unit that cannot act.
  board->battleState = kBattleStageCleared;
  me->animDirection = 4;
  board->toIdleAction(me);
  EXPECT_EQ(me->actionState, 0);
  EXPECT_EQ(me->animDirection, 3) << "idle frames exist for the side views only";
  EXPECT_EQ(me->decisionState, 1);
}

TEST_F(MovementTest, TheAttackStepStrikesAfterItsLeadAndHandsTheUnitBack) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 320});
  enemy->canAct = false;
  me->target = enemy;
  me->chargeTimer = 80;
  board->toAttackAction(me, 70000);
  EXPECT_EQ(me->actionState, 2);
  // The charge is spent when the swing starts, not when the strike lands.
  EXPECT_EQ(me->chargeTimer, 0.f);
  // The strike waits on the unit node: 0.2 s for a melee class.
  EXPECT_EQ(me->getNumberOfRunningActions(), 1);
  // Marked busy by hand, so that the return to 1 further down can only come from the end of the
  // action chain.
  me->decisionState = 3;
  // After 6 frames the strike's lead is still running; after 8 more it is over, but the swing is
  // not.
  frames(6);
  EXPECT_EQ(me->getNumberOfRunningActions(), 1);
  frames(8);
  EXPECT_EQ(me->getNumberOfRunningActions(), 0);
  EXPECT_EQ(me->decisionState, 3) << "busy until the swing ends";
  tick(1.0f);  // the swing (8 frames of 0.064 s), the idle step, the decision-ready callback
  EXPECT_EQ(me->decisionState, 1);
  EXPECT_EQ(me->actionState, 0);
}

// The charge of 50 is kept because no blow was struck. The decision state must still return to 1,
// or the unit would stay busy with no action left to free it.
TEST_F(MovementTest, AnAttackWithoutATargetOnlyResetsTheUnit) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  me->decisionState = 3;
  me->chargeTimer = 50;
  board->toAttackAction(me, 70000);
  EXPECT_EQ(me->actionState, 0);
  EXPECT_EQ(me->decisionState, 1);
  EXPECT_EQ(me->chargeTimer, 50.f);
}

// Attacker and target share a spot, so there is no direction to hop in. The walk state is entered
// all the same, and the position must stay a valid number.
TEST_F(MovementTest, AHopBackFromATargetOnTheSameSpotStaysPut) {
  Unit* me = addFighter(9, 1, {625, 300});  // knight
  Unit* enemy = addFighter(kGoblin, 2, {625, 300});
  enemy->canAct = false;
  me->target = enemy;
  board->toComebackAction(me, 71021);
  EXPECT_EQ(me->actionState, 1);
  tick(1.0f);
  EXPECT_NEAR(me->getPositionX(), 625, 1e-3);
  EXPECT_NEAR(me->getPositionY(), 300, 1e-3);
}

TEST_F(MovementTest, SkillReachIsTheEntrysRangeOrTheAttackRange) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  // The returned entry is also the unit's current skill, so changing its range below takes effect
  // at once.
  SkillInfo* entry = giveOnlySkill(me, 71021);  // range 20
  me->currentSkill = entry;
  // One unit of range is 45 on the board: 20 gives 900. A range of -1 falls back to the attack
  // range, where 3 gives 135.
  EXPECT_FLOAT_EQ(board->getCurrentSkillRange(me), 900);
  entry->range = -1;
  me->attackRange = 3;
  EXPECT_FLOAT_EQ(board->getCurrentSkillRange(me), 135);
}

}  // namespace
}  // namespace battle_test
