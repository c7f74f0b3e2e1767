/*
 * Checks how a unit's battle values are computed from class, grade, level, side, worn items and
 * bonus numbers, and what later changes them. setUnitBattleStat does the main work, so items,
 * bonuses and board state have to be in place before it runs. Its argument decides whether current
 * hit points are kept or refilled to the new maximum. The remaining tests follow what builds on
 * those results: condition, speed, boss thresholds, macro costs and damage per skill. Most
 * comparisons are exact, so a change of rounding or float precision makes them fail.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "unit_test_support.h"

namespace {

using UnitStatsTest = model_test::UnitTest;
using Values = model_test::ItemValues;

// Expected values were worked out apart from the code, step by step in the formulas' precisions
// (single-precision products and sums rounded to float, fused steps rounded once).
struct StatCase {
  const char* name;
  int classId;
  int grade;
  int level;
  // Side 2 grows more slowly: at level 10 the same soldier has 1580.5 hit points there against
  // 1825.5 on side 1.
  int side;
  std::vector<std::pair<size_t, Values>> items;  // (slot, item)
  // Index 0 adds to hit points, 1 to 4 to the sword, magic, bow and bomb attack, 5 to 7 to the
  // first three defences, and 9 to critical.
  std::array<float, 10> bonus;
  bool onBoard;
  double maxHp;
  // The attack is baseAttack plus the bonus for the unit's own kind of weapon, then any passive in
  // force. For the archer that is 311.9 + 42.25 = 354.15; for the wizard (46326 + 50000) x 1.1,
  // about 105958.6.
  double attack;
  double baseAttack;
  std::array<int32_t, 4> defence;
  int critical;
  int speed;
  // The ids follow the order of the slots they are worn in.
  std::vector<int32_t> passives;
  // Rows of equal level share this value whatever their class, grade or side.
  double maxExp;
};

const StatCase kCases[] = {
    {"soldier level 1", 1, 0, 1, 1, {}, {}, false, 1566.75, 5.875, 5.875, {8, 0, 0, 0}, 1, 5, {}, 166},
    // 1538 + 10 x 28.75, 4 + 10 x 1.875; the sword defence 8 + 0.45 stays 8.
    {"soldier level 10", 1, 0, 10, 1, {}, {}, false, 1825.5, 22.75, 22.75, {8, 0, 0, 0}, 1, 5, {}, 1422},
    {"enemy soldier level 10", 1, 0, 10, 2, {}, {}, false, 1580.5, 8.749999940395355, 8.749999940395355,
     {8, 0, 0, 0}, 1, 5, {}, 1422},
    {"enemy goblin level 100", 51, 0, 100, 2, {}, {}, false, 439, 48.49999940395355, 48.49999940395355, {5, 0, 5, 0},
     1, 5, {}, 22777},
    // Grade B archer with a body and a bow, and a part-0 item in the last slot that must not count.
    {"archer B level 100",
     2,
     1,
     100,
     1,
     {{1, {.part = 2, .hp = 500, .defence = {3, 0, 5, 0}}},
      {2, {.part = 3, .attack = 120, .critical = 2}},
      {5, {.part = 0, .hp = 999, .attack = 999, .defence = {9, 9, 9, 9}, .critical = 9, .speed = 9, .passiveId = 73041}}},
     {1000.5f, 0, 0, 42.25f, 0, 1.5f, 0, 2.75f, 0, 3.5f},
     false,
     5281.900019645691,
     354.15000009536743,
     311.90000009536743,
     {10, 0, 17, 0},
     6,
     4,
     {},
     22777},
    // Off the board the accessory's passive is listed but not in force.
    {"royal guard SS level 10000",
     24,
     4,
     10000,
     1,
     {{0, {.part = 1, .hp = 17680, .defence = {5, 0, 0, 0}}},
      {2, {.part = 3, .attack = 365, .critical = 10}},
      {3, {.part = 4, .speed = 1, .passiveId = 73040}}},
     {280000, 80000, 0, 0, 0, 2500, 0, 0, 0, 5000},
     false,
     603180,
     123865,
     43865,
     {3022, 472, 468, 462},
     5100,
     9,
     {73040},
     87991760},
    // On the board: attack, hit point and sword defence passives in force.
    {"wizard SSS level 10000 on the board",
     25,
     5,
     10000,
     1,
     {{3, {.part = 4, .passiveId = 73040}},
      {4, {.part = 4, .hp = 1000, .passiveId = 73041}},
      {5, {.part = 4, .defence = {3, 0, 0, 0}, .passiveId = 73042}}},
     {100000, 0, 50000, 0, 0, 700, 900, 0, 0, 1200},
     true,
     446160.00917196274,
     105958.6014930248,
     46325.99926948547,
     {1276, 1431, 471, 471},
     1201,
     5,
     {73040, 73041, 73042},
     87991760},
};

TEST_F(UnitStatsTest, StatComputation) {
  for (const StatCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto unit = makeUnit(c.classId, c.grade, c.level, c.side);
    for (const auto& [slot, values] : c.items) unit->equipment[slot] = makeItem(values);
    unit->bonusStats = c.bonus;
    // This must come before the computation, because passives count only for a unit on the board.
    if (c.onBoard) putOnBoard(*unit);
    unit->setUnitBattleStat(false);

    EXPECT_EQ(unit->maxHp, c.maxHp);
    EXPECT_EQ(unit->baseMaxHp, c.maxHp);
    EXPECT_EQ(unit->hp, c.maxHp);
    EXPECT_EQ(unit->attack, c.attack);
    EXPECT_EQ(unit->baseAttack, c.baseAttack);
    EXPECT_EQ(unit->defence, c.defence);
    EXPECT_EQ(unit->critical, c.critical);
    EXPECT_EQ(unit->speed, c.speed);
    EXPECT_EQ(unit->baseSpeed, c.speed);
    EXPECT_EQ(unit->passiveSkills, c.passives);
    EXPECT_EQ(unit->maxExp, c.maxExp);
    // The archer's part-0 item carries large values and a passive. None of them may reach the
    // results above, and the item itself must be gone from its slot.
    for (const auto& item : unit->equipment) {
      if (item) {
        EXPECT_NE(item->part, 0) << "a part-0 item leaves its slot";
      }
    }
  }
}

TEST_F(UnitStatsTest, KeepingHitPointsLowersThemToTheMaximum) {
  auto unit = makeUnit(1, 0, 10);
  unit->hp = 100;
  // A marker value: a full computation at level 10 would overwrite it with 1422.
  unit->maxExp = 5;
  unit->setUnitBattleStat(true);
  EXPECT_EQ(unit->hp, 100);
  EXPECT_EQ(unit->maxExp, 5) << "kept hit points leave the experience bar alone";

  unit->conditionLife = 1;  // halves the maximum to 912.75
  // The old full value now lies above the halved maximum, so keeping hit points has to mean
  // cutting them to 912.75.
  unit->hp = 1825.5;
  unit->setUnitBattleStat(true);
  EXPECT_EQ(unit->maxHp, 912.75);
  EXPECT_EQ(unit->hp, 912.75);
}

TEST_F(UnitStatsTest, EtherAndCooldownPassivesActOnTheMacro) {
  auto unit = makeUnit(7);
  unit->addBattleMacroEntry(71016);  // ether 70, cooldown 2500
  unit->addBattleMacroEntry(71001);  // ether 10, cooldown 3000
  unit->equipment[3] = makeItem({.part = 4, .passiveId = 73030});
  unit->equipment[4] = makeItem({.part = 4, .passiveId = 73031});
  putOnBoard(*unit);
  unit->setUnitBattleStat(true);
  // One passive takes a fifth off the ether cost, 70 x 0.8 = 56, and the other a tenth off the
  // cooldown, 2500 x 0.9 = 2250. The second entry follows the same shares: 10 to 8 and 3000 to
  // 2700.
  EXPECT_EQ(unit->battleMacro[0]->etherCost, 56);
  EXPECT_EQ(unit->battleMacro[0]->cooldownNeeded, 2250.f);
  EXPECT_EQ(unit->battleMacro[1]->etherCost, 8);
  EXPECT_EQ(unit->battleMacro[1]->cooldownNeeded, 2700.f);

  // Taking the items off puts the table's values back.
  unit->equipment[3].reset();
  unit->equipment[4].reset();
  unit->setUnitBattleStat(true);
  EXPECT_EQ(unit->battleMacro[0]->etherCost, 70);
  EXPECT_EQ(unit->battleMacro[1]->cooldownNeeded, 3000.f);
}

// Each computation raises the phase by one and lowers the threshold by another 5 percent of the
// maximum. Phase 2 stands near 950, and two more calls bring phase 4 and about 1000 x (1 - 3 x
// 0.05) = 850.
TEST_F(UnitStatsTest, BossThresholdDropsFivePercentPerComputation) {
  auto boss = engine::create<Unit>();
  boss->classId = 91;  // no class row: keeps its 1000 hit points at level 0
  boss->isBoss = true;
  boss->hp = 1000;
  boss->setUnitBattleStat(false);
  EXPECT_EQ(boss->bossPhase, 2);
  EXPECT_EQ(boss->bossPhaseHp, 949.9999992549419);  // 0.05f is a little above 0.05
  boss->setUnitBattleStat(false);
  boss->setUnitBattleStat(false);
  EXPECT_EQ(boss->bossPhase, 4);
  EXPECT_EQ(boss->bossPhaseHp, 849.9999940395355);
}

TEST_F(UnitStatsTest, ConditionLowersMaximumHitPoints) {
  struct ConditionCase {
    int life;
    int state;
    double maxHp;
  };
  // States 0 to 2 cost no hit points, state 3 leaves 0.8 of the maximum and state 4 half. The odd
  // digits at life 2 come from 0.8 held in single precision, and lives below 1 count like 1.
  const ConditionCase cases[] = {{11, 0, 1000}, {10, 0, 1000}, {6, 0, 1000}, {5, 1, 1000}, {4, 1, 1000},
                                 {3, 2, 1000},  {2, 3, 800.000011920929},  {1, 4, 500},  {0, 4, 500},
                                 {-3, 4, 500}};
  auto unit = engine::create<Unit>();
  // The lowered maximum is taken from this base each time. Without it the cases would build on one
  // another, and life 1 after life 2 would give 400 instead of 500.
  unit->baseMaxHp = 1000;
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.life);
    unit->conditionLife = c.life;
    unit->setUnitConditionState();
    EXPECT_EQ(unit->conditionState, c.state);
    EXPECT_EQ(unit->maxHp, c.maxHp);
  }
}

TEST_F(UnitStatsTest, RecoveringConditionRefillsAndStopsAtTen) {
  auto unit = makeUnit(1, 0, 10);
  unit->conditionLife = 1;
  unit->conditionTimer = 3;
  unit->setUnitBattleStat(false);
  // Set after the computation, which would have refilled it, so the full value below must come
  // from the recovery.
  unit->hp = 1;
  unit->recoveryConditionLife();
  EXPECT_EQ(unit->conditionLife, 2);
  EXPECT_EQ(unit->conditionState, 3);
  EXPECT_EQ(unit->conditionTimer, 600);
  EXPECT_EQ(unit->maxHp, 1825.5 * static_cast<double>(0.8f));
  EXPECT_EQ(unit->hp, unit->maxHp);

  unit->conditionLife = 10;
  unit->recoveryConditionLife();
  EXPECT_EQ(unit->conditionLife, 10);
}

TEST_F(UnitStatsTest, SpeedWithHasteAndLowHitPoints) {
  auto unit = makeUnit(1);  // speed 5
  unit->equipment[3] = makeItem({.part = 4, .passiveId = 73039});
  putOnBoard(*unit);
  unit->setUnitBattleStat(false);
  // The maximum is replaced after the computation so that the table's hit points read as tenths of
  // a percent.
  unit->maxHp = 1000;

  struct SpeedCase {
    double hp;
    int speed;
  };
  // The bonus is 1 at half the hit points or less, 2 at 30 percent and 3 at 5 percent. The borders
  // belong to the lower side: 501 still gives 5, and 500 gives 6.
  const SpeedCase cases[] = {{1000, 5}, {501, 5}, {500, 6}, {301, 6}, {300, 7}, {51, 7}, {50, 8}, {0, 8}};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.hp);
    unit->hp = c.hp;
    EXPECT_EQ(unit->getSpeedValue(), c.speed);
    // getSpeedValue also stores its result in the unit.
    EXPECT_EQ(unit->speed, c.speed);
  }

  unit->hp = 1000;
  unit->isHasted = true;
  EXPECT_EQ(unit->getSpeedValue(), 8);  // 5 x 1.65 = 8.25

  // Without a maximum the share is not a number and gives no bonus.
  unit->isHasted = false;
  unit->hp = 0;
  unit->maxHp = 0;
  EXPECT_EQ(unit->getSpeedValue(), 5);

  // The passive acts only on the board.
  unit->isOnBoard = false;
  unit->maxHp = 1000;
  // Hit points are still 0 here, which on the board would give the full bonus of 3.
  EXPECT_EQ(unit->getSpeedValue(), 5);
}

TEST_F(UnitStatsTest, SkillAttackValueByDamageKind) {
  auto unit = makeUnit(2, 0, 10);  // archer: attack 4 + 18.75
  // The bonuses all differ, so each result tells which one was added. The archer's own attack
  // takes the 300 at index 3.
  unit->bonusStats = {0, 100, 200, 300, 400, 0, 0, 0, 0, 0};
  unit->setUnitBattleStat(false);
  unit->addBattleMacroEntry(71001);  // kind 4: the own attack
  unit->addBattleMacroEntry(71002);  // kind 2: bow bonus on the base attack
  unit->addBattleMacroEntry(71009);  // kind 5: the own attack
  unit->addBattleMacroEntry(71032);  // kind 3: bomb bonus
  const double attack = 22.75 + 300;
  const double base = 22.75;
  ASSERT_EQ(unit->attack, attack);

  EXPECT_EQ(unit->getAttackDamageValue(70000), attack);
  EXPECT_EQ(unit->getAttackDamageValue(71001), attack);
  EXPECT_EQ(unit->getAttackDamageValue(71002), 300 + base);
  EXPECT_EQ(unit->getAttackDamageValue(71009), attack);
  EXPECT_EQ(unit->getAttackDamageValue(71032), 400 + base);
  EXPECT_EQ(unit->getAttackDamageValue(71050), attack) << "an id the macro lacks";
  // Magic damage is asked for without a skill id and adds the 200 at index 2 to the base attack.
  EXPECT_EQ(unit->getMagicDamageValue(), 200 + base);

  // Passive 73040: attack x 1.1 at the computation, and again on every kind but 4.
  unit->equipment[3] = makeItem({.part = 4, .passiveId = 73040});
  putOnBoard(*unit);
  unit->setUnitBattleStat(false);
  // The factor is the float 1.1 widened to double. A plain double 1.1 differs in the last digits
  // and would break the exact comparisons.
  const double more = static_cast<double>(1.1f);
  const double boosted = attack * more;
  ASSERT_EQ(unit->attack, boosted);
  EXPECT_EQ(unit->getAttackDamageValue(70000), boosted);
  EXPECT_EQ(unit->getAttackDamageValue(71001), boosted);
  // baseAttack does not contain the passive, so the bow and bomb kinds get the factor once, here.
  EXPECT_EQ(unit->getAttackDamageValue(71002), (300 + base) * more);
  // Kind 5 starts from the attack that already contains the factor and gets it again: 322.75 x 1.1
  // x 1.1, about 390.5.
  EXPECT_EQ(unit->getAttackDamageValue(71009), boosted * more);
}

}  // namespace
