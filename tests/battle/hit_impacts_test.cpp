// The basic hit impacts: counters, the berserker's splash, knock-back, ice, the areas around the
// attacker, the volcano's patch, the drain and the black-hole hit.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

// The tests call the board's impact methods directly, with no walk or charge beforehand. The
// attacker stands at (600, 500), and a victim's offset from that point decides whether it is in
// reach. Board distance counts height twice, so a victim 40 above is 80 away on the board.
class ImpactTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    attacker = fighter(6, 1, Vec2(600, 500), 10);
    // With a critical chance of zero the damage depends on the roll alone, which the exact
    // comparisons below need.
    attacker->critical = 0;
  }

  // An enemy that takes hits unreduced and never evades.
  Unit* softEnemy(Vec2 at) {
    Unit* unit = fighter(51, 2, at, 10);
    // Defence, class rank and speed are levelled so that nothing scales or dodges the blow. Only
    // then can a test expect the raw roll as the loss of hp.
    unit->defence = {};
    unit->classRank = attacker->classRank;
    unit->baseSpeed = 8;
    unit->critical = 0;
    return unit;
  }

  Unit* attacker = nullptr;
};

TEST_F(ImpactTest, CounterFiresAtExactlyFortyFiveAndSplashDoesNot) {
  Unit* target = softEnemy(Vec2(645, 500));  // board distance 45
  target->passiveSkills.push_back(73001);
  const double attackerHp = attacker->hp;
  board->attackImpact(attacker, target, 70000);
  EXPECT_LT(attacker->hp, attackerHp);
  EXPECT_LT(target->hp, target->maxHp);

  // The berserker's splash around the target reaches under 45 only.
  Unit* edge = softEnemy(Vec2(690, 500));  // 45 from the target
  // At 35 from the target it is inside the splash, while the edge unit at exactly 45 is not. The
  // counter above still answers at 45, so the two limits differ in whether they include their end.
  Unit* inside = softEnemy(Vec2(680, 500));
  board->drawBuffUnit(attacker, 20, 25);
  board->attackImpact(attacker, target, 70000);
  EXPECT_EQ(edge->hp, edge->maxHp);
  EXPECT_LT(inside->hp, inside->maxHp);
}

TEST_F(ImpactTest, BerserkerHitsALoneTargetOnceAsABasicAttackAndPaysForIt) {
  Unit* target = softEnemy(Vec2(600, 540));
  // The large hp keeps the blow from killing the target, so the loss is not cut off at zero.
  target->maxHp = target->hp = 100000;
  board->drawBuffUnit(attacker, 20, 25);
  attacker->maxHp = attacker->hp = 500;
  // A draw of 0 gives the low end, about 70, so the tripled blow takes about 210. A splash that
  // also hit its own centre would take more and fail the exact check.
  const double roll = 100 * 0.699999988079071;  // r = 0
  attacker->attack = 100;
  ScriptedRandom random({0.0, 0, 2999});  // the roll, the rage effect's turn, the critical draw
  board->attackImpact(attacker, target, 71002);
  // A basic attack under berserker: x (1 + 2).
  EXPECT_DOUBLE_EQ(target->hp, target->maxHp - 3 * roll);
  EXPECT_EQ(attacker->hp, 499);  // 0.1 % of 500, raised to 1
}

TEST_F(ImpactTest, KnockBackHurtsWhoeverStandsWhereTheVictimLands) {
  Unit* target = softEnemy(Vec2(600, 560));
  // The landing spot comes from the board itself, so the two bystanders keep their offsets of 10
  // and 40 from it even if the knock-back length changes.
  const Vec2 landing = board->knuckbackPosAtStart(attacker->getPosition(), target->getPosition());
  Unit* behind = softEnemy(landing + Vec2(10, 0));
  Unit* aside = softEnemy(landing + Vec2(40, 0));
  board->knockbackDamage(attacker, target, 71012, 50);
  EXPECT_EQ(target->controlState, 4);
  EXPECT_EQ(behind->hp, behind->maxHp - 50);
  EXPECT_EQ(aside->hp, aside->maxHp);
}

TEST_F(ImpactTest, DeadTargetTakesNoHitButTheKnockBackStillComes) {
  Unit* target = softEnemy(Vec2(600, 560));
  // The target is dead before the blow, so the knock-back has to be applied apart from the damage.
  target->isAlive = false;
  target->hp = 0;
  board->attackImpact(attacker, target, 71012);
  EXPECT_EQ(target->controlState, 4);
  EXPECT_EQ(target->hp, 0);
}

TEST_F(ImpactTest, VolcanoLaysAPatchOnlyWithItsBasicAttack) {
  Unit* volcano = fighter(78, 2, Vec2(600, 700));
  Unit* target = fighter(1, 1, Vec2(600, 650));
  // The skill goes first, while the ground is still empty. In the other order its check could not
  // tell its own patch from that of the basic attack.
  board->attackImpact(volcano, target, 71002);
  EXPECT_TRUE(board->groundEffects.empty());
  board->attackImpact(volcano, target, 70000);
  EXPECT_EQ(board->groundEffects.size(), 1u);
}

TEST_F(ImpactTest, DrainHealsTheAttackerWhenItsBallArrives) {
  Unit* target = softEnemy(Vec2(600, 560));
  // Low hp leaves room for the heal to show.
  attacker->hp = 10;
  dataManager->isLowEffect = true;  // the ball arrives at once
  board->attackImpact(attacker, target, 71038);
  EXPECT_GT(attacker->hp, 10);
}

TEST_F(ImpactTest, IceImpactRollsTwiceTheAttackAndFreezes) {
  Unit* target = softEnemy(Vec2(600, 560));
  target->maxHp = target->hp = 100000;
  attacker->attack = 100;
  ScriptedRandom random({0.0, 2999});
  // The victim comes first here, the reverse of attackImpact. The draw of 0 on a doubled attack of
  // 200 takes about 140.
  board->attackIceImpact(target, attacker, 70000);
  EXPECT_DOUBLE_EQ(target->hp, 100000 - 200 * 0.699999988079071);
  EXPECT_TRUE(board->isBuffCheckUnit(target, 18, false));
  // A unit never freezes itself.
  board->attackIceImpact(attacker, attacker, 70000);
  EXPECT_EQ(attacker->hp, attacker->maxHp);
}

// The whirlwind's victim 67 above proves the plain measure: with height counted twice it would be
// 134 away and missed. The pairs pin the reach between 112 and 113 for the falling attack, and
// between 67 and 68 for the whirlwind.
TEST_F(ImpactTest, AreasAroundTheAttackerUsePlainDistance) {
  Unit* fallingIn = softEnemy(Vec2(600 + 112, 500));
  Unit* fallingOut = softEnemy(Vec2(600, 500 + 113));
  board->fallingAttackImpact(attacker, 70000);
  EXPECT_LT(fallingIn->hp, fallingIn->maxHp);
  EXPECT_EQ(fallingOut->hp, fallingOut->maxHp);
  // These two are added only after the falling attack, since both stand within its reach and would
  // already have lost hp.
  Unit* whirlIn = softEnemy(Vec2(600, 500 + 67));
  Unit* whirlOut = softEnemy(Vec2(600 - 68, 500));
  board->whirlWindImpact(attacker, 70000);
  EXPECT_LT(whirlIn->hp, whirlIn->maxHp);
  EXPECT_EQ(whirlOut->hp, whirlOut->maxHp);
}

TEST_F(ImpactTest, WhirlwindRoundsItsRollToSinglePrecision) {
  Unit* target = softEnemy(Vec2(600, 540));
  target->maxHp = target->hp = 100000;
  attacker->attack = 123.456;
  ScriptedRandom random({0.3, 2999});
  board->whirlWindImpact(attacker, 70000);
  const double low = 123.456 * 0.699999988079071;
  const double high = 123.456 * 1.2999999523162842;
  // The roll is about 108.64. Rounding it to float shifts it by far more than the comparison
  // tolerates, so a roll kept in double would fail.
  const double roll = static_cast<float>(low + 0.3 * (high - low));
  EXPECT_DOUBLE_EQ(target->hp, 100000 - roll);
}

TEST_F(ImpactTest, BlackHoleTakesTwoThirdsAndParalyses) {
  Unit* caught = softEnemy(Vec2(600, 560));
  // The hit takes hp / 1.5 of the current hp, here 2 of 3, and not a share of the maximum.
  caught->hp = 3;
  board->blackholeHitImpact(caught);
  EXPECT_EQ(caught->hp, 1);
  EXPECT_TRUE(board->isBuffCheckUnit(caught, 27, false));
}

}  // namespace
}  // namespace battle_test
