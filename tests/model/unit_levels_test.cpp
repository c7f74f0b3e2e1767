#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "unit_test_support.h"

namespace {

using UnitLevelsTest = model_test::UnitTest;

TEST_F(UnitLevelsTest, ExperienceNeededForTheNextLevel) {
  struct Case {
    int level;
    int classRank;
    double maxExp;
  };
  const Case cases[] = {{0, 2, 70},       {1, 2, 166},          {1, 3, 316},
                        {10, 2, 1422},    {100, 5, 95371},      {10000, 10, 87991760},
                        {99999999, 10, 462287699968}};  // the truncation saturates at 2147483647
  auto unit = engine::create<Unit>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " rank " << c.classRank);
    unit->level = c.level;
    unit->classRank = c.classRank;
    EXPECT_EQ(unit->getCurrentMaxExp(), c.maxExp);
  }
}

TEST(UnitLevelCost, SumsTheLevelsBought) {
  struct Case {
    int level;
    int classRank;
    int count;
    double cost;
  };
  const Case cases[] = {
      {1, 2, 1, 166},
      {1, 2, 10, 7588},
      {100, 5, 100, 15792013},
      {1000, 10, 100, 526238880},  // the float conversion of the sum shows in the last digits
      // Past the int32 range every level costs the saturated 462287699968.
      {50000000, 10, 3, 1386863132672},
      {99999999, 10, 100, 46228771438592},
      {5, 2, 0, 0},
      {5, 2, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " rank " << c.classRank << " x" << c.count);
    EXPECT_EQ(Unit::getLevelUpgadeCost(c.level, c.classRank, c.count), c.cost);
  }
}

TEST_F(UnitLevelsTest, LevelUpGrowsBonusStatsAndRefills) {
  auto unit = makeUnit(1, 0, 5);  // growth 4 hit points, 1 sword attack per level
  unit->hp = 1;
  unit->setLevelUp(3);
  EXPECT_EQ(unit->level, 8);
  EXPECT_EQ(unit->classLevels[0], 3);
  EXPECT_EQ(unit->bonusStats[0], 12.f);
  EXPECT_EQ(unit->bonusStats[1], 3.f);
  EXPECT_EQ(unit->maxHp, 1538 + 8 * 28.75 + 12);
  EXPECT_EQ(unit->hp, unit->maxHp);
  EXPECT_EQ(unit->maxExp, unit->getCurrentMaxExp());

  // Monsters keep no class level.
  auto goblin = makeUnit(51, 0, 5, 2);
  goblin->setLevelUp(2);
  EXPECT_EQ(goblin->level, 7);
  EXPECT_EQ(goblin->classLevels, (std::array<int32_t, 25>{}));
}

TEST_F(UnitLevelsTest, LevelCapStillGrowsClassLevelAndBonus) {
  auto unit = makeUnit(1, 0, 99999990);
  unit->classLevels[0] = 99999990;
  unit->bonusStats[0] = 19999990.f;  // near the hit point cap
  unit->bonusStats[2] = 7.f;
  unit->growthRates[1] = 0.5f;
  unit->bonusStats[1] = 2999995.f;
  unit->setLevelUp(20);
  EXPECT_EQ(unit->level, 99999999);
  EXPECT_EQ(unit->classLevels[0], 100000010);
  EXPECT_EQ(unit->bonusStats[0], 20000000.f);
  EXPECT_EQ(unit->bonusStats[1], 3000000.f);
  EXPECT_EQ(unit->bonusStats[2], 7.f);
}

TEST_F(UnitLevelsTest, ExperienceWorthSeveralLevels) {
  auto unit = makeUnit(1, 0, 1);  // 166 to level 2, 277 to level 3, 401 to level 4
  unit->hp = 1;
  EXPECT_EQ(unit->setExpValue(166 + 277 + 5), 2);
  EXPECT_EQ(unit->level, 3);
  EXPECT_EQ(unit->exp, 5);
  EXPECT_EQ(unit->totalExp, 448);
  EXPECT_EQ(unit->maxExp, 401);
  EXPECT_EQ(unit->hp, unit->maxHp);
  EXPECT_EQ(unit->setExpValue(395), 0);
  EXPECT_EQ(unit->exp, 400);
  EXPECT_EQ(unit->setExpValue(1), 1);
  EXPECT_EQ(unit->exp, 0);

  // Amounts that could never be used up end at once.
  EXPECT_EQ(unit->setExpValue(INFINITY), 0);
  auto rankless = makeUnit(91);
  rankless->classRank = 0;
  rankless->maxExp = rankless->getCurrentMaxExp();
  ASSERT_EQ(rankless->maxExp, 0);
  EXPECT_EQ(rankless->setExpValue(10), 0);
}

TEST_F(UnitLevelsTest, ClassLevelOfPlayerClassesOnly) {
  auto unit = makeUnit(6, 0, 40);
  unit->classLevels[5] = 12;
  EXPECT_EQ(unit->getCurrentClassLevel(), 12);
  auto goblin = makeUnit(51, 0, 40, 2);
  EXPECT_EQ(goblin->getCurrentClassLevel(), 40);
}

// Worth W of a level-100 goblin: class value 4 + rank 2 x 100 x 0.125 = 29.
TEST_F(UnitLevelsTest, ExperiencePaidForDamageAndDefeat) {
  auto goblin = makeUnit(51, 0, 100, 2);  // 439 hit points
  EXPECT_EQ(goblin->getExpPerDamage(878), 29);
  EXPECT_EQ(goblin->getExpPerDamage(219.5), 14.5);
  EXPECT_EQ(goblin->getExpPerDamage(1), 1) << "never less than 1";
  EXPECT_EQ(goblin->getExpForAllUnit(2), 1.45);
  EXPECT_EQ(goblin->getExpForAllUnit(0), 2.9);
  EXPECT_EQ(goblin->getExpForAllUnit(-4), 2.9);
  goblin->isAlive = false;
  EXPECT_EQ(goblin->getExpPerDamage(878), 58);

  goblin->maxHp = 0.5;  // below 1 the damage itself is the share
  goblin->isAlive = true;
  EXPECT_EQ(goblin->getExpPerDamage(0.5), 14.5);

  for (int classId : {92, 93, 94}) {
    auto tower = engine::create<Unit>();
    tower->classId = classId;
    tower->classValue = 1000;
    tower->maxHp = 10;
    EXPECT_EQ(tower->getExpPerDamage(100), 1);
    EXPECT_EQ(tower->getExpForAllUnit(1), 1);
  }
}

TEST_F(UnitLevelsTest, RankTimesLevelSaturates) {
  // 30 x 99999999 passes the int32 range; it is held at 2147483647 rather than wrapping negative.
  auto boss = makeUnit(90, 0, 99999999, 2);
  EXPECT_EQ(boss->getExpForAllUnit(1), (30000 + 268435456) / 10.0);
}

TEST_F(UnitLevelsTest, OrbAndCrystalValues) {
  auto unit = makeUnit(6, 0, 50);  // warrior, class rank 4
  unit->classLevels[0] = 10;
  unit->classLevels[1] = 5;
  unit->classLevels[5] = 50;
  unit->classLevels[24] = 3;
  unit->bonusStats = {700, 100, 30, 40, 50, 6.5f, 1.25f, 0, 0, 6.5f};
  unit->rebirthCount = 150;  // the rebirth factor stops at 100
  unit->addBattleMacroEntry(70000);
  unit->addBattleMacroEntry(71013);                      // 2250 orbs
  unit->addBattleMacroEntry(71069);                      // 172800 orbs
  unit->addBattleMacroEntry(71070)->inherited = true;   // 364800 orbs

  // 3835 from class levels, 1840.239... from the sword attack, defence and critical bonuses,
  // 1 + 113 + 239 from the macro.
  unit->processExchangeOrbValue();
  EXPECT_EQ(unit->orbValue, 6028);

  // (24 + 30) x 1.1 + 172800 / 2750; inherited entries pay no crystals.
  unit->processExchangeCrystalValue();
  EXPECT_EQ(unit->crystalValue, 121);
  unit->rebirthCount = 0;
  unit->processExchangeCrystalValue();
  EXPECT_EQ(unit->crystalValue, 116);
}

TEST_F(UnitLevelsTest, RebirthRebuildsTheMacroFromInheritedSkills) {
  auto unit = makeUnit(1, 0, 300);
  unit->classLevels = {};
  unit->classLevels[0] = 300;
  unit->classLevels[6] = 20;
  unit->exp = 55;
  unit->learnedSkills = {71001, 71003, 70000};
  unit->inheritedSkills = {70000, 71001, 71002, 71001};
  unit->activeSkills = {71001, 71002};
  unit->addBattleMacroEntry(71003)->enabled = true;
  unit->currentSkill = unit->battleMacro[0].get();
  unit->decisionState = 3;
  unit->rebirthCount = 2;

  unit->processRebirthEvent();

  EXPECT_EQ(unit->level, 1);
  EXPECT_EQ(unit->exp, 0);
  std::array<int32_t, 25> levels{};
  levels[0] = 1;
  EXPECT_EQ(unit->classLevels, levels);
  EXPECT_TRUE(unit->learnedSkills.empty());
  EXPECT_EQ(unit->rebirthCount, 3);
  EXPECT_EQ(unit->skillCapacity, 33);
  EXPECT_EQ(unit->currentSkill, nullptr);
  EXPECT_EQ(unit->decisionState, 1);

  // One entry per inherited id, by cost; 71002 is for archers and scouts only, so it stays off.
  ASSERT_EQ(unit->battleMacro.size(), 3u);
  EXPECT_EQ(unit->battleMacro[0]->skillId, 71001);
  EXPECT_EQ(unit->battleMacro[1]->skillId, 71002);
  EXPECT_EQ(unit->battleMacro[2]->skillId, 70000);
  for (const auto& entry : unit->battleMacro) EXPECT_TRUE(entry->inherited);
  EXPECT_TRUE(unit->battleMacro[0]->enabled);
  EXPECT_TRUE(unit->battleMacro[1]->classLocked);
  EXPECT_FALSE(unit->battleMacro[1]->enabled) << "a locked entry stays off though it was active";
  EXPECT_FALSE(unit->battleMacro[2]->enabled);
  EXPECT_EQ(unit->activeSkills, (std::vector<int32_t>{71001}));
  EXPECT_EQ(unit->hp, unit->maxHp);
}

}  // namespace
