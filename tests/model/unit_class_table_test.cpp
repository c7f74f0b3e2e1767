/*
 * Compares the class tables of Unit with rows written out here. A unit gets its class id and,
 * where it matters, its grade first; setClassAttribute then fills the descriptive part, such as
 * keys, names and skills, and resetParam the stats and growth rates, scaled by grade. Further
 * tests cover classes without a row, the effect of setUnitBattleStat on skill capacity and
 * passives, and the static look-ups, which need no unit and do not always agree with the row of
 * the same class.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "unit_test_support.h"

namespace {

using UnitClassTest = model_test::UnitTest;

// A row of the class tables as written out, with the look-ups its class id answers.
struct ClassCase {
  int classId;
  const char* unitKey;
  const char* className;
  int attackKind;
  int equipKind;
  int attackRange;
  float spriteScale;
  bool isBoss;
  float yOffset;
  std::vector<int> classSkills;
  int speed;
  int classRank;
  int starCount;
  double classValue;
  double hitPoints;
  double attack;
  // The first entry is the defence against swords, the one the grade test looks at.
  std::array<int, 4> defence;
  int critical;
};

// Names such as "error: 30001" are expected: player classes take their name from text 30000 +
// class id, and the test has no such texts loaded. Monsters from class 31 on carry their name in
// the row itself.
const ClassCase kCases[] = {
    {1, "soldier", "error: 30001", 0, 1, 1, 1.f, false, 0.f, {71001}, 5, 2, 1, 100, 1538, 4, {8, 0, 0, 0}, 1},
    {3, "scout", "error: 30003", 2, 4, 4, 1.f, false, 0.f, {71003, 71004}, 4, 3, 1, 250, 1064, 8, {2, 0, 8, 0}, 1},
    {9, "knight", "error: 30009", 0, 8, 2, 1.f, false, 0.f, {71020, 71021}, 6, 5, 2, 1380, 4420, 72, {24, 2, 10, 20}, 12},
    {11, "alchemist", "error: 30011", 0, 10, 3, 1.f, false, 0.f, {71025, 71026, 71027, 71028}, 7, 5, 2, 1250, 3085, 42,
     {4, 12, 2, 4}, 1},
    {16, "assassin", "error: 30016", 0, 1, 1, 1.f, false, 0.f, {71041, 71042, 71043}, 10, 7, 3, 2960, 5352, 932,
     {15, 26, 15, 0}, 78},
    {21, "holyKnight", "error: 30021", 0, 7, 2, 1.f, false, 0.f, {71057, 71058}, 8, 9, 4, 12530, 8620, 4872,
     {18, 36, 6, 12}, 24},
    {24, "royalGuard", "error: 30024", 0, 9, 2, 1.f, false, 0.f, {71065, 71066, 71067}, 8, 10, 5, 24600, 12000, 16500,
     {45, 15, 12, 8}, 60},
    {25, "wizard", "error: 30025", 1, 2, 3, 1.f, false, 0.f, {71068, 71069, 71070}, 5, 10, 5, 25600, 9500, 15320,
     {4, 45, 12, 12}, 1},
    {31, "battleMachine", "Battle Machine", 0, 0, 1, 1.f, false, 0.f, {}, 7, 2, 1, 140, 2538, 12, {8, 8, 8, 8}, 1},
    {32, "castleMachine", "Castle Machine", 3, 0, 1, 2.f, false, 0.f, {}, 5, 2, 1, 0, 28168, 4552, {12, 12, 12, 12}, 1},
    {51, "goblin", "Goblin", 0, 0, 1, 0.7f, false, 0.f, {}, 5, 2, 1, 4, 14, 1, {1, 0, 1, 0}, 1},
    {57, "spider", "Spider", 2, 0, 1, 1.f, false, 0.f, {71074}, 8, 3, 1, 35, 90, 8, {2, 4, 2, 2}, 1},
    {68, "snowMan", "Snow Man", 1, 0, 1, 1.f, false, 0.f, {71018}, 6, 5, 1, 320, 2340, 97, {4, 325, 24, 12}, 4},
    {69, "bombMan", "Bombman", 3, 0, 6, 1.f, false, 0.f, {71032}, 4, 5, 1, 340, 1778, 126, {15, 0, 24, 35}, 5},
    {75, "scolpion", "Scolpion", 0, 0, 2, 2.f, false, 0.f, {71029}, 8, 7, 1, 480, 9615, 1112, {50, 54, 24, 2}, 20},
    {86, "earthDragon", "Earth Dragon", 3, 0, 3, 2.f, false, 0.f, {71029}, 3, 10, 1, 1200, 103614, 5658,
     {77, 66, 56, 46}, 24},
    {87, "giantRedDragon", "Giant Red Dragon", 1, 0, 5, 2.f, true, 100.f, {71042, 71029, 71031}, 5, 20, 1, 15000,
     300000, 6820, {180, 190, 180, 180}, 50},
    {89, "francia", "Francia", 0, 0, 5, 1.f, true, 0.f, {71065, 71079, 71067, 71024, 71084, 71031}, 4, 25, 1, 24000,
     3000000, 53000, {300, 300, 300, 300}, 50},
    {90, "meteorDragon", "Meteor Dragon", 3, 0, 8, 2.f, true, 100.f, {71010, 71067, 71083, 71084, 71031}, 3, 30, 1,
     30000, 5250000, 80000, {540, 540, 540, 540}, 90},
};

TEST_F(UnitClassTest, ClassRowsAtGradeC) {
  for (const ClassCase& c : kCases) {
    SCOPED_TRACE(c.classId);
    // The grade is left at its default, which scales nothing, so the stats must equal the plain
    // table values.
    auto unit = engine::create<Unit>();
    unit->classId = c.classId;
    unit->setClassAttribute();
    unit->resetParam();
    EXPECT_EQ(unit->unitKey, c.unitKey);
    EXPECT_EQ(unit->className, c.className);
    EXPECT_EQ(unit->attackKind, c.attackKind);
    EXPECT_EQ(unit->equipKind, c.equipKind);
    EXPECT_EQ(unit->attackRange, c.attackRange);
    EXPECT_EQ(unit->spriteScale, c.spriteScale);
    EXPECT_EQ(unit->isBoss, c.isBoss);
    EXPECT_EQ(unit->yOffset, c.yOffset);
    EXPECT_EQ(unit->classSkills, std::vector<int32_t>(c.classSkills.begin(), c.classSkills.end()));
    EXPECT_EQ(unit->speed, c.speed);
    EXPECT_EQ(unit->classRank, c.classRank);
    EXPECT_EQ(unit->starCount, c.starCount);
    EXPECT_EQ(unit->classValue, c.classValue);
    // Current, maximum and base hit points all start at the same number, so a new unit is at full
    // health.
    EXPECT_EQ(unit->hp, c.hitPoints);
    EXPECT_EQ(unit->maxHp, c.hitPoints);
    EXPECT_EQ(unit->baseMaxHp, c.hitPoints);
    EXPECT_EQ(unit->attack, c.attack);
    EXPECT_EQ(unit->baseAttack, c.attack);
    EXPECT_EQ(unit->defence, c.defence);
    EXPECT_EQ(unit->critical, c.critical);
    EXPECT_EQ(unit->skillCapacity, 30);
  }
}

TEST_F(UnitClassTest, GrowthRatesOfPlayerClasses) {
  struct GrowthCase {
    int classId;
    std::array<float, 10> rates;
  };
  const GrowthCase cases[] = {
      {1, {4, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {4, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0.13f}},
      {9, {15, 4, 0, 0, 0, 0.07f, 0, 0.03f, 0.07f, 0.25f}},
      {14, {16, 0, 3.2f, 0, 0, 0, 0.15f, 0, 0, 0}},
      {15, {28, 1.2f, 1.2f, 0, 0, 0.07f, 0.03f, 0, 0, 0}},
      {23, {80, 0, 6, 0, 0, 0, 0.38f, 0, 0, 0}},
      {24, {120, 8, 0, 0, 0, 0.25f, 0, 0.07f, 0.07f, 0.5f}},
      {25, {100, 0, 9, 0, 0, 0, 0.5f, 0, 0, 0.25f}},
  };
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(c.classId);
    auto unit = engine::create<Unit>();
    unit->classId = c.classId;
    // resetParam finds the rates by class id alone; setClassAttribute need not run before it.
    unit->resetParam();
    // Rates are compared exactly, so entries such as 0.07f must stay single-precision literals.
    EXPECT_EQ(unit->growthRates, c.rates);
  }
  // Monsters have no growth.
  auto goblin = makeUnit(51);
  // The empty braces make an array of ten zeros.
  EXPECT_EQ(goblin->growthRates, (std::array<float, 10>{}));
}

TEST_F(UnitClassTest, SpecialAnimationDelays) {
  auto knight = makeUnit(9);
  // The usual delay is 0.064 for each of the four entries. Some classes halve a single one: the
  // third here, the first for class 12.
  EXPECT_EQ(knight->skillFrameDelays, (std::array<float, 4>{0.064f, 0.064f, 0.032f, 0.064f}));
  auto templeKnight = makeUnit(12);
  EXPECT_EQ(templeKnight->skillFrameDelays, (std::array<float, 4>{0.032f, 0.064f, 0.064f, 0.064f}));
  auto kentauros = makeUnit(76);
  EXPECT_EQ(kentauros->skillFrameDelays[2], 0.032f);
  auto soldier = makeUnit(1);
  EXPECT_EQ(soldier->skillFrameDelays, (std::array<float, 4>{0.064f, 0.064f, 0.064f, 0.064f}));
}

// Grade multipliers are single-precision: grade B widens 1.1f to 1.100000023841858.
TEST_F(UnitClassTest, GradeScalesBaseStats) {
  struct GradeCase {
    int classId;
    int grade;
    double hp;
    double attack;
    int swordDefence;
    int critical;
  };
  // Hit points and attack are widened to double before scaling, while defence and critical are
  // multiplied in single precision and then cut to an integer. It matters at grade 5: 45 x 1.8f
  // rounds to exactly 81 as a float, but as a double it is just below 81 and would be cut to 80.
  // In the same way 60 gives 108 and not 107.
  const GradeCase cases[] = {
      {1, 0, 1538, 4, 8, 1},
      {1, 1, 1691.8000366687775, 4.400000095367432, 8, 1},  // 8 x 1.1 = 8.8 -> 8
      {1, 4, 2307, 6, 12, 1},
      {1, 6, 1538, 4, 8, 1},   // unknown grades are C
      {1, -1, 1538, 4, 8, 1},
      {24, 1, 12000 * static_cast<double>(1.1f), 16500 * static_cast<double>(1.1f), 49, 66},  // 45 x 1.1 -> 49
      {24, 5, 21599.99942779541, 29699.99921321869, 81, 108},
      {16, 3, 5352 * static_cast<double>(1.3f), 932 * static_cast<double>(1.3f), 19, 101},  // 78 x 1.3f = 101.4
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.classId << " grade " << c.grade);
    auto unit = engine::create<Unit>();
    unit->classId = c.classId;
    // The grade must be set before resetParam, which reads it to choose the multiplier.
    unit->grade = c.grade;
    unit->resetParam();
    EXPECT_EQ(unit->hp, c.hp);
    EXPECT_EQ(unit->maxHp, c.hp);
    EXPECT_EQ(unit->attack, c.attack);
    EXPECT_EQ(unit->defence[0], c.swordDefence);
    EXPECT_EQ(unit->critical, c.critical);
  }
  // Growth rates are scaled in single precision; the class value is not scaled.
  auto royalGuard = makeUnit(24, 4);
  // Grade 4 multiplies by 1.5, which a float holds exactly: 120 becomes 180 and 0.5 becomes 0.75
  // with no rounding.
  EXPECT_EQ(royalGuard->growthRates[0], 180.f);
  EXPECT_EQ(royalGuard->growthRates[9], 0.75f);
  EXPECT_EQ(royalGuard->classValue, 24600);
}

TEST_F(UnitClassTest, ClassWithoutRowKeepsItsValues) {
  // 26 is the first id after the player classes and 91 the first after the last dragon row.
  for (int classId : {26, 0, 91}) {
    SCOPED_TRACE(classId);
    auto unit = engine::create<Unit>();
    unit->classId = classId;
    unit->grade = 1;
    // The fields get values that differ from the defaults, so that the checks below can tell a
    // field that was reset from one that was left alone.
    unit->hp = 1000;
    unit->speed = 11;
    unit->classRank = 7;
    unit->classValue = 5;
    unit->growthRates[0] = 2;
    unit->defence = {4, 4, 4, 4};
    unit->critical = 9;
    unit->starCount = 3;
    unit->setClassAttribute();
    EXPECT_TRUE(unit->unitKey.empty());
    EXPECT_TRUE(unit->className.empty());
    EXPECT_EQ(unit->attackRange, 1);
    EXPECT_EQ(unit->spriteScale, 1.f);

    unit->resetParam();
    // Defence, critical and stars fall back to 0, 1 and 1, whereas speed, rank and class value
    // stay as they were.
    EXPECT_EQ(unit->defence, (std::array<int32_t, 4>{}));
    EXPECT_EQ(unit->critical, 1);
    EXPECT_EQ(unit->starCount, 1);
    EXPECT_EQ(unit->speed, 11);
    EXPECT_EQ(unit->classRank, 7);
    EXPECT_EQ(unit->classValue, 5);
    // Scaling still applies without a row and works on what the unit already holds: 1000 hit
    // points become about 1100, and the growth rate 2 becomes 2.2.
    EXPECT_EQ(unit->maxHp, 1000 * static_cast<double>(1.1f));
    EXPECT_EQ(unit->attack, static_cast<double>(1.1f));
    EXPECT_EQ(unit->growthRates[0], 2 * 1.1f);
  }
}

TEST_F(UnitClassTest, SkillCapacityFollowsRebirths) {
  auto unit = makeUnit(12);
  EXPECT_EQ(unit->skillCapacity, 30);
  unit->rebirthCount = 7;
  // A changed rebirth count takes effect when the stats are computed again: 30 + 7 = 37.
  unit->setUnitBattleStat(true);
  EXPECT_EQ(unit->skillCapacity, 37);
}

// Monsters' listed passives go with the first stat computation: they wear no items to refill them.
TEST_F(UnitClassTest, MonsterPassivesAreNotKept) {
  auto unit = engine::create<Unit>();
  unit->classId = 58;
  unit->setClassAttribute();
  // This check shows that the passives were there before the stats were computed, so the empty
  // list afterwards is not empty for lack of any.
  EXPECT_EQ(unit->passiveSkills, (std::vector<int32_t>{73006, 73004}));
  unit->setUnitBattleStat(false);
  EXPECT_TRUE(unit->passiveSkills.empty());
}

TEST(UnitLookups, ClassNamesRanksAndStars) {
  EXPECT_EQ(Unit::getUnitClassName(1), "soldier");
  EXPECT_EQ(Unit::getUnitClassName(2), "archer");
  EXPECT_EQ(Unit::getUnitClassName(25), "wizard");
  // The look-up knows a name for 26 even though that class has no row.
  EXPECT_EQ(Unit::getUnitClassName(26), "airPlane");
  // Ids the look-up does not know give "soldier", even where a row exists: 31 has the key
  // "battleMachine" and 57 "spider". Code that needs the real key must read unitKey.
  EXPECT_EQ(Unit::getUnitClassName(31), "soldier");
  EXPECT_EQ(Unit::getUnitClassName(56), "armorSkeleton");
  EXPECT_EQ(Unit::getUnitClassName(57), "soldier");
  EXPECT_EQ(Unit::getUnitClassName(86), "earthDragon");
  EXPECT_EQ(Unit::getUnitClassName(87), "soldier");
  EXPECT_EQ(Unit::getUnitClassName(-5), "soldier");

  // Rank classId / 3 + 2 for 3 to 25; star counts by blocks of classes.
  for (int classId = -1; classId <= 30; ++classId) {
    SCOPED_TRACE(classId);
    const bool player = classId >= 1 && classId <= 25;
    // Integer division makes steps of three: 24 and 25 give 8 + 2 = 10. The upper bound is needed,
    // as 26 would also give 10 but must give 2; ids -1 to 2 come to 2 either way.
    EXPECT_EQ(Unit::getUnitRatio(classId), classId >= 3 && classId <= 25 ? classId / 3 + 2 : 2);
    const int stars = !player ? 1 : classId <= 5 ? 1 : classId <= 11 ? 2 : classId <= 17 ? 3 : classId <= 23 ? 4 : 5;
    EXPECT_EQ(Unit::getUnitStartCount(classId), stars);
  }

  EXPECT_EQ(Unit::getRankImageName(0), "grade_c.png");
  EXPECT_EQ(Unit::getRankImageName(3), "grade_s.png");
  EXPECT_EQ(Unit::getRankImageName(5), "grade_sss.png");
  // Grades outside 0 to 5 have no image and give an empty name.
  EXPECT_EQ(Unit::getRankImageName(6), "");
  EXPECT_EQ(Unit::getRankImageName(-1), "");
}

TEST_F(UnitClassTest, DisplayNamesComeFromTheTextTable) {
  EXPECT_EQ(Unit::getUnitInfoName(7), "error: 30007");
  // The name is looked up at each call, so a text added later replaces the error text at once.
  dataManager->localStrings[30007].en = "Ranger";
  EXPECT_EQ(Unit::getUnitInfoName(7), "Ranger");
}

}  // namespace
