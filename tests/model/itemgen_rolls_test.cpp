// The rolls that make a new item: its number within a type, its grade and its stats, draw by draw.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "model/display/NodeParts.h"
#include "unit_test_support.h"

namespace {

using ItemGenTest = model_test::UnitTest;
using engine::testing::ScriptedRandom;
using Range = std::pair<double, double>;

// An item of a part, item number and grade, its stats rolled as a reward box rolls them.
engine::RefPtr<Item> rolled(int part, int n, int grade) {
  auto item = engine::create<Item>();
  item->part = part;
  item->grade = grade;
  // An accessory's code has the same 41000 base at every grade. For the others the grade can carry
  // into the leading digit: weapon 3 at grade 10 gives 40003, which is why the part is set on its
  // own.
  item->itemCode = part == 4 ? 41000 + n : part * 10000 + grade * 1000 + n;
  // The roll works from the part, grade and code, so it has to come after all three are set.
  item->genItemParameter();
  return item;
}

TEST_F(ItemGenTest, GradeCascadeStartsByProgress) {
  struct Case {
    int progress;
    int firstTop;  // the keep draw of the starting grade; 0 when no draw is made
    int grade;     // when the first draw keeps it
  };
  // The pairs 29 and 30, and 69 and 70, sit on either side of a step, so a limit that moves by one
  // shows up. Negative progress starts at grade 1, like no progress.
  const Case cases[] = {
      {29, 0, 1},      {30, 20, 2},     {69, 20, 2},     {70, 30, 3},   {120, 50, 4},   {300, 75, 5},
      {500, 100, 6},   {1350, 150, 7},  {1998, 200, 8},  {2500, 275, 9}, {3000, 475, 10}, {1000000, 475, 10},
      {-5, 0, 1},
  };
  for (const Case& c : cases) {
    // A draw of 0 keeps the grade, so the result is the starting grade itself.
    ScriptedRandom random({0});
    EXPECT_EQ(Item::genItemGradeByOverValue(c.progress), c.grade) << c.progress;
    if (c.firstTop == 0) {
      EXPECT_TRUE(random.draws().empty()) << c.progress;
    } else {
      EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, c.firstTop}})) << c.progress;
    }
  }
}

TEST_F(ItemGenTest, GradeCascadeStepsDownUntilADrawKeepsIt) {
  {
    // Every value but 0 steps down one grade. Grade 1 is the floor and has no draw, so ten grades
    // need nine.
    ScriptedRandom random({1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(Item::genItemGradeByOverValue(3000), 1);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 475}, {0, 275}, {0, 200}, {0, 150}, {0, 100}, {0, 75},
                                                  {0, 50}, {0, 30}, {0, 20}}))
        << "nine draws from grade 10 down";
  }
  {
    // Progress 300 starts at grade 5; the 5 rejects it and the 0 keeps grade 4.
    ScriptedRandom random({5, 0});
    EXPECT_EQ(Item::genItemGradeByOverValue(300), 4);
    EXPECT_EQ(random.draws().size(), 2u);
  }
  {
    ScriptedRandom random({7});
    EXPECT_EQ(Item::genItemGradeByOverValue(30), 1);
  }
}

TEST_F(ItemGenTest, ItemNumberWithinATypeUpToTheCap) {
  struct Case {
    int type;
    int cap;
    int scripted;  // the number drawn, when a draw is made
    std::vector<Range> draws;
    int index;
  };
  // The draw runs from 1 to the smaller of the cap and the type's item count, and is skipped when
  // that leaves only number 1. Weapon types share one run of numbers: type 11 begins at 30094, so
  // its 13th item is 30106. Types without items give 30107, which is also the first index of type
  // 12.
  const Case cases[] = {
      {1, 0, 0, {}, 10001},            // a first stage: always the first item
      {2, 1, 0, {}, 20001},
      {3, 0, 0, {}, 30001},
      {4, 0, 0, {}, 30032},
      {11, 0, 0, {}, 30094},
      {13, 0, 0, {}, 40001},
      {1, 10, 10, {{1, 10}}, 10010},   // the 20th stage caps heads at 10
      {1, 1000, 17, {{1, 17}}, 10017}, // a boss's cap is above every type
      {11, 1000, 1, {{1, 13}}, 30094},
      {11, 1000, 13, {{1, 13}}, 30106},
      {12, 1000, 5, {{1, 5}}, 30111},
      {13, 300, 55, {{1, 55}}, 40055},
      {0, 1000, 0, {}, 30107},         // a type without items
      {14, 1000, 0, {}, 30107},
      {1, -3, 0, {}, 10001},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    // A value is scripted only where a draw is expected; a draw made elsewhere still shows up in
    // the recorded ranges.
    if (!c.draws.empty()) random.push(c.scripted);
    EXPECT_EQ(Item::genItemIndexByOverValue(c.type, c.cap), c.index) << c.type << " cap " << c.cap;
    EXPECT_EQ(random.ranges(), c.draws) << c.type << " cap " << c.cap;
  }
}

TEST_F(ItemGenTest, ItemsPerType) {
  // The counts of the weapon types fix where the next one starts: 31 of type 3 put type 4 at
  // 30032, and 26 more put type 5 at 30058.
  const int counts[] = {0, 17, 20, 31, 26, 6, 6, 6, 6, 6, 6, 13, 5, 55, 0};
  for (int type = 0; type <= 14; ++type) EXPECT_EQ(Item::itemTypeMaxCount(type), counts[type]) << type;
}

TEST_F(ItemGenTest, HeadRolledAtTheTopOfItsRanges) {
  struct Case {
    int grade;
    int hp;
    std::array<int32_t, 4> defence;
    int reqLevel;
  };
  // Three defences drawn, two kept; grade 6 also multiplies hit points by 1.25.
  for (const Case& c : {Case{1, 120, {1, 1, 0, 0}, 1}, Case{2, 17800, {3, 3, 0, 0}, 181},
                        Case{6, 110650, {7, 7, 0, 0}, 2701}}) {
    // The third defence is drawn even though it is dropped afterwards, so the script needs four
    // values. Hit points gain 17680 for each grade above the first: at grade 6, (120 + 5 x 17680)
    // x 1.25 = 110650. A defence gains the grade number from grade 2 on, so 1 becomes 7 at grade
    // 6.
    ScriptedRandom random({120, 1, 1, 1});
    auto head = rolled(1, 1, c.grade);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{80, 120}, {0, 1}, {0, 1}, {0, 1}}));
    EXPECT_EQ(head->hp, c.hp) << c.grade;
    EXPECT_EQ(head->defence, c.defence) << c.grade;
    EXPECT_EQ(head->reqLevel, c.reqLevel) << c.grade;
    EXPECT_EQ(head->equipKind, 0);
    EXPECT_EQ(head->grade, c.grade);
  }
}

TEST_F(ItemGenTest, DefencesKeptAreTheFirstTwoPositiveOnes) {
  // All four defences are drawn before the choice is made, so the second and fourth survive here.
  ScriptedRandom random({200, 0, 1, 0, 1});
  auto body = rolled(2, 1, 1);
  EXPECT_EQ(body->defence, (std::array<int32_t, 4>{0, 1, 0, 1})) << "a zero does not count as kept";
  EXPECT_EQ(random.ranges(), (std::vector<Range>{{180, 220}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}));

  // Grade 3 adds 3 to each kept defence: 2 becomes 5 and 1 becomes 4.
  ScriptedRandom again({700, 2, 1, 1});
  auto head = rolled(1, 9, 3);  // sword, bow and bomb: the bomb defence goes
  EXPECT_EQ(head->defence, (std::array<int32_t, 4>{5, 0, 4, 0}));
  EXPECT_EQ(again.ranges(), (std::vector<Range>{{650, 750}, {0, 2}, {0, 1}, {0, 1}}));
}

TEST_F(ItemGenTest, WeaponsDrawHitPointsAttackAndCritical) {
  {
    ScriptedRandom random({7});
    // The factor applies after the grade steps are added: 7 + 3285 = 3292, times 2.25 is 7407.
    auto sword = rolled(3, 3, 10);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{5, 7}})) << "no critical range, no draw";
    EXPECT_EQ(sword->attack, 7407) << "(7 + 9 x 365) x 2.25, truncated";
    EXPECT_EQ(sword->equipKind, 1);
    // The level grows by 90 x grade x (grade - 1) over the base of 8 in the item's row.
    EXPECT_EQ(sword->reqLevel, 8 + 90 * 10 * 9);
    EXPECT_EQ(sword->critical, 0);
  }
  {
    ScriptedRandom random({20, 14, 1});
    // Number 107 is the first item of type 12, the last weapon type, hence equip kind 10, where
    // number 3 of type 3 has 1. Below the grades with a factor, the steps are simply added: 26000
    // hit points and 365 attack per grade above the first.
    auto staff = rolled(3, 107, 3);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{10, 20}, {8, 14}, {0, 1}}));
    EXPECT_EQ(staff->hp, 20 + 2 * 26000);
    EXPECT_EQ(staff->attack, 14 + 2 * 365);
    EXPECT_EQ(staff->critical, 1 + 3);
    EXPECT_EQ(staff->equipKind, 10);
  }
  {
    // The grade bonus goes only to a positive critical; otherwise this one would end at 4.
    ScriptedRandom random({39, 0});
    auto axe = rolled(3, 17, 4);
    EXPECT_EQ(axe->critical, 0) << "a critical of 0 stays 0";
    EXPECT_EQ(axe->attack, 39 + 3 * 365);
  }
}

TEST_F(ItemGenTest, Accessories) {
  {
    ScriptedRandom random;
    // Grade 7 would add 90 x 7 x 6 = 3780 levels to another item; here neither speed nor level
    // changes.
    auto boots = rolled(4, 1, 7);
    EXPECT_TRUE(random.draws().empty()) << "a fixed speed draws nothing";
    EXPECT_EQ(boots->speed, 1);
    EXPECT_EQ(boots->reqLevel, 45) << "speed and passive accessories keep their level";
    EXPECT_EQ(boots->grade, 1);
    EXPECT_EQ(boots->equipKind, 31);
  }
  {
    ScriptedRandom random({1700});
    // The grade is reset only after the stats are scaled: one step of 26000 on 1700 hit points,
    // and 180 levels on a base of 1.
    auto amulet = rolled(4, 11, 2);
    EXPECT_EQ(amulet->hp, 27700);
    EXPECT_EQ(amulet->reqLevel, 181);
    EXPECT_EQ(amulet->grade, 1) << "rolled with grade 2, kept as grade 1";
  }
  {
    ScriptedRandom random({450, 2, 2});
    // The second value, 2, is a position counted from 0 and so the third defence; the third value
    // is its amount.
    auto charm = rolled(4, 3, 1);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{300, 600}, {0, 3}, {1, 2}})) << "which defence, then how much";
    EXPECT_EQ(charm->defence, (std::array<int32_t, 4>{0, 0, 2, 0}));
    EXPECT_EQ(charm->hp, 450);
  }
  {
    ScriptedRandom random({80, 1});
    auto ring = rolled(4, 9, 6);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{50, 80}, {0, 1}}));
    // (80 + 1825) x 1.25 is 2381.25, and the cast cuts it to 2381.
    EXPECT_EQ(ring->attack, static_cast<int>((80 + 5 * 365) * 1.25f));
    EXPECT_EQ(ring->critical, 1 + 6);
    EXPECT_EQ(ring->reqLevel, 40 + 90 * 6 * 5);
    EXPECT_EQ(ring->equipKind, 0);
  }
  {
    ScriptedRandom random({3});
    auto wings = rolled(4, 29, 5);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{1, 3}}));
    EXPECT_EQ(wings->speed, 3) << "speed is never scaled";
    EXPECT_EQ(wings->reqLevel, 249);
    EXPECT_EQ(wings->equipKind, 33);
  }
  {
    ScriptedRandom random;
    auto relic = rolled(4, 54, 3);
    // The passive comes from the item's row, not from a draw.
    EXPECT_EQ(relic->passiveId, 73029);
    EXPECT_EQ(relic->reqLevel, 1);
  }
}

TEST_F(ItemGenTest, NumberWithoutARowRollsNothing) {
  ScriptedRandom random;
  auto item = engine::create<Item>();
  item->part = 1;
  // There are 17 heads, so number 18 is the first one without a row.
  item->itemCode = 11018;
  item->reqLevel = 7;
  item->equipKind = 5;
  item->grade = 3;
  item->genItemParameter();
  EXPECT_TRUE(random.draws().empty());
  EXPECT_EQ(item->reqLevel, 7);
  // The equip kind is cleared although no row is found, while the required level keeps its old
  // value.
  EXPECT_EQ(item->equipKind, 0);
  EXPECT_EQ(item->hp, 0);
}

TEST_F(ItemGenTest, RequiredLevelByGrade) {
  struct Case {
    int grade;
    int reqLevel;
  };
  // From grade 2 on, 90 x grade x (grade - 1) is added: 180 at grade 2, 8100 at grade 10. Lower
  // grades add nothing, though the formula itself would give 540 for -2. At grade 100000 the sum
  // no longer fits 32 bits and stops at the largest int.
  for (const Case& c : {Case{-2, 10}, Case{0, 10}, Case{1, 10}, Case{2, 190}, Case{10, 8110},
                        Case{100000, 2147483647}}) {
    auto item = engine::create<Item>();
    item->reqLevel = 10;
    item->grade = c.grade;
    EXPECT_EQ(item->getItemReqLevel(), c.reqLevel) << c.grade;
  }
}

TEST_F(ItemGenTest, StartingItemsRollTheirStats) {
  ScriptedRandom random({100, 1, 0, 1});
  // The index 10001 has no grade digit; the grade is passed beside it and the code becomes 11001.
  // At grade 1 the drawn values are the final stats.
  auto head = createWith<Item>(&Item::initWithGenIndex, 10001, 1);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{{80, 120}, {0, 1}, {0, 1}, {0, 1}}));
  EXPECT_EQ(head->itemCode, 11001);
  EXPECT_EQ(head->hp, 100);
  EXPECT_EQ(head->defence, (std::array<int32_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(head->reqLevel, 1);
}

}  // namespace
