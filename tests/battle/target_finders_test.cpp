// Target conditions and finders: who counts as an enemy or an ally, nearest and farthest with the
// first of equals, the hit-point finders' whole-number best, the random finders' one draw, and the
// range search that stops after maxCount + 1 units.
#include "act_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using TargetFindersTest = ActTest;

constexpr int kSoldier = 1;
constexpr int kGoblin = 51;
constexpr int kAggro = 22;  // the status that draws every enemy's attacks

TEST_F(TargetFindersTest, NearestIsTheFirstOfEqualsInBoardOrderAndFarthestLikewise) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* left = addFighter(kGoblin, 2, {525, 300});
  Unit* right = addFighter(kGoblin, 2, {725, 300});
  Unit* far = addFighter(kGoblin, 2, {625, 500});  // board distance 400: vertical counts double
  EXPECT_EQ(board->getNearTarget(me, false), left);
  EXPECT_EQ(board->getFarTarget(me, false), far);
  far->isAlive = false;
  EXPECT_EQ(board->getFarTarget(me, false), left);
  left->isHidden = true;
  right->controlState = 2;  // frozen and hit
  EXPECT_EQ(board->getNearTarget(me, false), nullptr);
}

// A benched unit waits alive at (0, -10000) in the unit list: no finder may pick it, or the farthest
// enemy of a boss would be a unit off the field.
TEST_F(TargetFindersTest, BenchedUnitsAreNeverFound) {
  Unit* boss = addFighter(kGoblin, 2, {625, 1400});
  Unit* fighting = addFighter(kSoldier, 1, {625, 300});
  Unit* benched = addFighter(kSoldier, 1, {0, -10000});
  benched->isJoined = false;
  EXPECT_EQ(board->getFarTarget(boss, false), fighting);
  EXPECT_EQ(board->getLowHPTarget(boss, false), fighting);
  benched->hp = 1;
  EXPECT_EQ(board->getLowHPTarget(boss, false), fighting);
  EXPECT_EQ(board->getNearTarget(fighting, true), nullptr);
}

TEST_F(TargetFindersTest, SummonedOrTimedSearchersHaveNoAllies) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* friendUnit = addFighter(kSoldier, 1, {650, 300});
  EXPECT_EQ(board->getNearTarget(me, true), friendUnit);
  me->isSummoned = true;
  EXPECT_EQ(board->getNearTarget(me, true), nullptr);
  me->isSummoned = false;
  me->isTimed = true;
  EXPECT_EQ(board->getTargetByCondition(me, 1108, 0), nullptr);
}

TEST_F(TargetFindersTest, LowestHitPointsNeverPicksAMillionOrMore) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* giant = addFighter(kGoblin, 2, {625, 900});
  giant->hp = giant->maxHp = 1000000;
  EXPECT_EQ(board->getTargetByCondition(me, 1201, 0), nullptr);
  giant->hp = 999999.9;
  EXPECT_EQ(board->getTargetByCondition(me, 1201, 0), giant);
  Unit* small = addFighter(kGoblin, 2, {625, 950});
  // The best is kept truncated: 999999 against 999999.5 does not replace it.
  small->hp = 999999.5;
  EXPECT_EQ(board->getTargetByCondition(me, 1201, 0), giant);
  small->hp = 10;
  EXPECT_EQ(board->getTargetByCondition(me, 1201, 0), small);
  EXPECT_EQ(board->getTargetByCondition(me, 1202, 0), giant);
}

TEST_F(TargetFindersTest, ConditionCodesPickTheirFinders) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* ally = addFighter(kSoldier, 1, {640, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  ally->hp = ally->maxHp * 0.5;
  struct Case {
    int code;
    Unit* expected;
  };
  const Case cases[] = {
      {1102, enemy},   {1105, me},      {1108, ally},
      {1309, nullptr}, {1314, ally},  // 1314 and 1315: allies at 50 % and 40 %
      {1315, nullptr}, {1319, nullptr}, {1506, me},
      {1602, nullptr}, {9999, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(board->getTargetByCondition(me, c.code, 0), c.expected) << c.code;
  me->hp = me->maxHp * 0.9;
  EXPECT_EQ(board->getTargetByCondition(me, 1319, 0), me);
  me->lastAttacker = enemy;
  EXPECT_EQ(board->getTargetByCondition(me, 1602, 0), enemy);
  enemy->isAlive = false;
  EXPECT_EQ(board->getTargetByCondition(me, 1602, 0), nullptr);
  EXPECT_EQ(board->getTargetByCondition(me, 1402, 0), enemy);  // the nearest enemy body
}

// 1403 and 1404 look for a body only while few of the side are left; with no joined count (the
// main screen has not written it yet) only the last survivor qualifies, and nothing divides by zero.
TEST_F(TargetFindersTest, BodiesAreSoughtOnlyWhileFewAreLeft) {
  Unit* cleric = addFighter(17, 1, {625, 300});
  Unit* body = addFighter(kSoldier, 1, {640, 300});
  body->isAlive = false;
  struct Case {
    int alive, joined, code;
    bool finds;
  };
  const Case cases[] = {
      {2, 4, 1403, true}, {3, 4, 1403, false}, {2, 4, 1404, false}, {1, 8, 1404, true},
      {2, 0, 1403, false}, {1, 0, 1403, true}, {0, 4, 1403, false},
  };
  for (const Case& c : cases) {
    board->counts.aliveOwnCount = c.alive;
    board->counts.joinedOwnCount = c.joined;
    EXPECT_EQ(board->getTargetByCondition(cleric, c.code, 0), c.finds ? body : nullptr)
        << c.alive << "/" << c.joined << " for " << c.code;
  }
}

TEST_F(TargetFindersTest, RandomFindersDrawOneIndexAmongCandidatesInReach) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  addFighter(kGoblin, 2, {625, 500});
  Unit* second = addFighter(kGoblin, 2, {625, 700});
  addFighter(kGoblin, 2, {625, 800});  // board distance 1000: beyond the reach of 900
  engine::testing::ScriptedRandom random({1});
  EXPECT_EQ(board->getTargetByCondition(me, 1101, 0), second);
  ASSERT_EQ(random.ranges().size(), 1u);
  EXPECT_EQ(random.ranges()[0], std::make_pair(0.0, 1.0));
  for (Unit* u : board->units) {
    if (u->currentSide == 2) u->isAlive = false;
  }
  EXPECT_EQ(board->getTargetByCondition(me, 1101, 0), nullptr);
  EXPECT_EQ(random.ranges().size(), 1u) << "no candidate, no draw";
}

TEST_F(TargetFindersTest, RangeSearchKeepsTheFirstMaxCountPlusOneInBoardOrderSortedByDistance) {
  Unit* caster = addFighter(kSoldier, 1, {625, 300});
  Unit* centre = addFighter(kGoblin, 2, {625, 1000});
  caster->target = centre;
  std::vector<Unit*> ring;
  for (int i = 0; i < 8; ++i) ring.push_back(addFighter(kGoblin, 2, {625.f + 40.f - 10.f * i, 1000}));
  board->getSearchingRangeUnit(caster, 10, false, 5);
  ASSERT_EQ(caster->inRangeTargets.size(), 6u);
  EXPECT_EQ(caster->inRangeTargets[0].get(), centre);  // distance 1, the floor of board distance
  for (size_t i = 1; i < caster->inRangeTargets.size(); ++i) {
    EXPECT_LE(caster->inRangeTargets[i - 1]->searchDistance, caster->inRangeTargets[i]->searchDistance);
  }
  // Ring units 5 to 7 come after the sixth collected unit in board order.
  for (const auto& u : caster->inRangeTargets) {
    EXPECT_NE(u.get(), ring[5]);
    EXPECT_NE(u.get(), ring[7]);
  }
  board->getSearchingRangeUnit(caster, 10, false, 0);
  EXPECT_EQ(caster->inRangeTargets.size(), 1u);
  board->getSearchingRangeUnit(caster, 10, true, 5);
  EXPECT_TRUE(caster->inRangeTargets.empty()) << "the caster is 1400 from the centre";
}

TEST_F(TargetFindersTest, AreaSearchesSetRepeatsAndReportWhetherAnythingWasFound) {
  Unit* caster = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 1000});
  caster->target = enemy;
  engine::testing::ScriptedRandom random({14, 4});
  caster->actionCode = 71030;
  EXPECT_TRUE(board->skillSearchTarget(caster));
  EXPECT_EQ(caster->repeatKind, 2);
  EXPECT_EQ(caster->repeatCount, 14);
  caster->actionCode = 71034;
  EXPECT_TRUE(board->skillSearchTarget(caster));
  EXPECT_EQ(caster->repeatKind, 1);
  EXPECT_EQ(caster->repeatCount, 4);
  EXPECT_EQ(random.ranges(), (std::vector<std::pair<double, double>>{{12, 16}, {3, 5}}));
  caster->actionCode = 71038;  // one step around the target: the target itself
  EXPECT_TRUE(board->skillSearchTarget(caster));
  caster->target = caster;
  EXPECT_FALSE(board->skillSearchTarget(caster)) << "no enemy within one step of the caster";
  EXPECT_EQ(caster->repeatKind, 0);
  caster->actionCode = 71001;
  EXPECT_TRUE(board->skillSearchTarget(caster)) << "skills without a search always go";
}

TEST_F(TargetFindersTest, NearestItemBoxAndEtherOrbUsePlainDistance) {
  auto* nearBox = engine::Sprite::create();
  auto* farBox = engine::Sprite::create();
  nearBox->setPosition(700, 300);  // plain 100, board distance 100
  farBox->setPosition(600, 350);   // plain about 56, board distance about 103
  board->itemBoxes.pushBack(nearBox);
  board->itemBoxes.pushBack(farBox);
  EXPECT_EQ(board->getNearItemBox({600, 300}), engine::Vec2(600, 350));
  EXPECT_EQ(board->getNearEtherPos({600, 300}), engine::Vec2(600, 300)) << "no orb: the point itself";
}

// A crowd large enough for the finders' grid: every move, arrival, death and status shows in the
// next search, as a walk over the board would see it.
TEST_F(TargetFindersTest, ACrowdsSearchesSeeEveryMoveArrivalAndStatus) {
  Unit* me = addFighter(kSoldier, 1, {630, 100});
  std::vector<Unit*> crowd;
  for (int i = 0; i < 240; ++i) {
    crowd.push_back(addFighter(kGoblin, 2, {430.f + static_cast<float>(i % 20) * 20.f, 800.f + static_cast<float>(i / 20) * 30.f}));
  }
  EXPECT_EQ(board->getNearTarget(me, false), crowd[10]);  // (630, 800), straight ahead
  crowd[239]->setPosition(625, 120);
  EXPECT_EQ(board->getNearTarget(me, false), crowd[239]) << "moved next to me";
  crowd[239]->setPositionY(3000);
  EXPECT_EQ(board->getNearTarget(me, false), crowd[10]) << "moved away again";
  crowd[10]->isAlive = false;
  EXPECT_EQ(board->getNearTarget(me, false), crowd[9]) << "(610, 800) and (650, 800) tie: the first";
  Unit* late = addFighter(kGoblin, 2, {620, 150});
  EXPECT_EQ(board->getNearTarget(me, false), late) << "a new arrival";
  board->drawBuffUnit(crowd[200], kAggro, 10);
  EXPECT_EQ(board->getNearTarget(me, false), crowd[200]) << "a far one drawing aggro";
  EXPECT_EQ(board->getOverNearTarget(me, false, 1), crowd[200]);
}

}  // namespace
}  // namespace battle_test
