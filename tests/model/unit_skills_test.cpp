/*
 * Exercises a unit's battle macro, the ordered list of skills it may use, along with the lists of
 * skill ids kept beside it. Entries are added by id, sorted by cost, checked against the unit's
 * class, and then read back into the active list, which follows the macro's order and leaves out
 * locked or disabled entries. Two shortcuts are covered as well: one cuts the macro to the basic
 * attack, the other builds it from all class skills. The last tests check passives, text ids and
 * the count of worn items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "unit_test_support.h"

namespace {

using UnitSkillsTest = model_test::UnitTest;

std::vector<int32_t> macroIds(const Unit& unit) {
  std::vector<int32_t> ids;
  for (const auto& entry : unit.battleMacro) ids.push_back(entry->skillId);
  return ids;
}

TEST_F(UnitSkillsTest, MacroSortsByCostHighestFirst) {
  auto unit = makeUnit(1);
  // Costs 0, 5, 3, 5: the two of cost 5 keep their order.
  for (int id : {70000, 71021, 71014, 71023}) unit->addBattleMacroEntry(id);
  unit->sortBattleMacro();
  EXPECT_EQ(macroIds(*unit), (std::vector<int32_t>{71021, 71023, 71014, 70000}));
}

// Beyond 16 entries the order of equal costs is kept too, on every standard library.
TEST_F(UnitSkillsTest, LongMacroKeepsEqualCostsInOrder) {
  auto unit = makeUnit(1);
  // Cost 1: 71001 to 71003, 71005, 71006, 71009, 71010; cost 5: 71016, 71021, 71023, 71026, 71029, 71038, 71057,
  // 71060; cost 0: 70000 and the monster skills.
  const std::vector<int32_t> added = {70000, 71001, 71016, 71071, 71002, 71021, 71003, 71023, 71072, 71005,
                                      71026, 71006, 71029, 71073, 71009, 71038, 71010, 71057, 71074, 71060};
  for (int id : added) unit->addBattleMacroEntry(id);
  unit->sortBattleMacro();
  EXPECT_EQ(macroIds(*unit), (std::vector<int32_t>{71016, 71021, 71023, 71026, 71029, 71038, 71057, 71060, 71001,
                                                   71002, 71003, 71005, 71006, 71009, 71010, 70000, 71071, 71072,
                                                   71073, 71074}));
}

// Both comparators answer whether the first argument goes before the second, and say no for equal
// ones, as the standard sorting functions require. The higher cost goes first, and for bare ids
// the higher id.
TEST(UnitSkillOrder, Comparators) {
  SkillInfo high(71021);
  SkillInfo low(71014);
  EXPECT_TRUE(Unit::sortBattleMacroList(&high, &low));
  EXPECT_FALSE(Unit::sortBattleMacroList(&low, &high));
  EXPECT_FALSE(Unit::sortBattleMacroList(&high, &high));
  EXPECT_TRUE(Unit::sortSkillIndex(71002, 71001));
  EXPECT_FALSE(Unit::sortSkillIndex(71001, 71001));
}

TEST_F(UnitSkillsTest, ClassLock) {
  struct Case {
    int restriction;
    int skillClass;
    int classId;
    bool locked;
  };
  // Restriction 0 and skill class 19 lock nobody out, 1 admits the skill's own class, 2 admits
  // classes 2 and 3, and 3 admits classes 21 and 22. An unknown value locks even the skill's own
  // class, as the last rows show with class 1.
  const Case cases[] = {
      {0, 1, 9, false}, {4, 19, 1, false},                                       // any class, global skill
      {1, 7, 7, false}, {1, 7, 8, true},                                         // the skill's own class only
      {2, 2, 1, true},  {2, 2, 2, false}, {2, 2, 3, false}, {2, 2, 4, true},     // archers and scouts
      {3, 21, 21, false}, {3, 21, 22, false}, {3, 21, 20, true},                 // the two knights
      {7, 1, 1, true},  {7, 1, 25, true},  {-1, 1, 1, true},                     // unknown restrictions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "restriction " << c.restriction << " class " << c.classId);
    auto unit = engine::create<Unit>();
    unit->classId = c.classId;
    SkillInfo entry(71001);
    entry.classRestriction = c.restriction;
    entry.skillClass = c.skillClass;
    // The flag starts as the opposite of the expected result, so a check that leaves it untouched
    // fails in either direction.
    entry.classLocked = !c.locked;
    unit->checkClassOnlySkill(&entry);
    EXPECT_EQ(entry.classLocked, c.locked);
  }
}

TEST_F(UnitSkillsTest, ActiveListLeavesOutLockedAndDisabledEntries) {
  auto unit = makeUnit(1);
  SkillInfo* on = unit->addBattleMacroEntry(71001);
  SkillInfo* locked = unit->addBattleMacroEntry(71002);
  unit->addBattleMacroEntry(71009);  // off
  SkillInfo* basic = unit->addBattleMacroEntry(70000);
  // The locked entry is enabled too, so nothing but its lock can keep it off the list.
  on->enabled = locked->enabled = basic->enabled = true;
  unit->checkClassOnlySkill(locked);
  // A leftover id that the macro does not hold: its absence below shows that the list is rebuilt,
  // not added to.
  unit->activeSkills = {71050};
  unit->saveActiveSkillList();
  EXPECT_EQ(unit->activeSkills, (std::vector<int32_t>{71001, 70000}));
}

TEST_F(UnitSkillsTest, ResetMacroIsTheBasicAttack) {
  auto unit = makeUnit(31);
  unit->addBattleMacroEntry(71001);
  unit->activeSkills = {71001};
  // currentSkill is a plain pointer to an entry the macro owns. Once the reset replaces the
  // entries it would point at a dead one, so it has to become null.
  unit->currentSkill = unit->battleMacro[0].get();
  unit->setResetMacro();
  ASSERT_EQ(unit->battleMacro.size(), 1u);
  EXPECT_EQ(unit->battleMacro[0]->skillId, 70000);
  EXPECT_TRUE(unit->battleMacro[0]->enabled);
  EXPECT_EQ(unit->currentSkill, nullptr);
  EXPECT_EQ(unit->activeSkills, (std::vector<int32_t>{71001})) << "the active list is left alone";
}

// The macro is put in cost order, 9, 5, 0, whereas the learned list keeps the order in which the
// ids were added. A second call rebuilds the macro to the same three entries.
TEST_F(UnitSkillsTest, BestMacroEnablesEveryClassSkill) {
  auto unit = makeUnit(71, 0, 10, 2);
  unit->classSkills = {71029, 71042};  // costs 5 and 9
  unit->setBestMacro();
  EXPECT_EQ(macroIds(*unit), (std::vector<int32_t>{71042, 71029, 70000}));
  for (const auto& entry : unit->battleMacro) {
    EXPECT_TRUE(entry->enabled);
    EXPECT_FALSE(entry->classLocked) << "no class lock is applied";
  }
  EXPECT_EQ(unit->activeSkills, (std::vector<int32_t>{71042, 71029, 70000}));
  EXPECT_EQ(unit->learnedSkills, (std::vector<int32_t>{70000, 71029, 71042}));
  unit->setBestMacro();
  EXPECT_EQ(unit->battleMacro.size(), 3u);
  EXPECT_EQ(unit->learnedSkills, (std::vector<int32_t>{70000, 71029, 71042, 71029, 71042}))
      << "every call appends the class skills again";
}

TEST_F(UnitSkillsTest, MacroLookups) {
  auto unit = makeUnit(4);
  SkillInfo* first = unit->addBattleMacroEntry(71005);
  // The same id may be entered twice; the lookup then returns the earlier entry.
  unit->addBattleMacroEntry(71005);
  EXPECT_EQ(unit->getSkillInfoFromSkillIndex(71005), first);
  EXPECT_EQ(unit->getSkillInfoFromSkillIndex(71006), nullptr);
  EXPECT_TRUE(unit->isContainsBattleMacro(71005));
  EXPECT_FALSE(unit->isContainsBattleMacro(70000));
  unit->clearBattleMacroList();
  EXPECT_TRUE(unit->battleMacro.empty());
  EXPECT_FALSE(unit->isContainsBattleMacro(71005));
}

TEST_F(UnitSkillsTest, PassivesInForceOnlyForLivingUnitsOnTheBoard) {
  auto unit = makeUnit(1);
  // The list is set by hand and no stats are computed afterwards, since that would rebuild it from
  // the worn items.
  unit->passiveSkills = {73017};
  EXPECT_FALSE(unit->isPassiveCheck(73017)) << "off the board";
  putOnBoard(*unit);
  EXPECT_TRUE(unit->isPassiveCheck(73017));
  EXPECT_FALSE(unit->isPassiveCheck(73018));
  unit->isAlive = false;
  EXPECT_FALSE(unit->isPassiveCheck(73017)) << "dead";
}

// The error strings show which text id was looked up. A name uses the skill's or passive's own id
// and an explanation that id plus 1000, so 71012 leads to 72012.
TEST_F(UnitSkillsTest, SkillAndPassiveTexts) {
  EXPECT_EQ(Unit::getSkillName(71012), "error: 71012");
  EXPECT_EQ(Unit::getSkillExplain(71012), "error: 72012");
  EXPECT_EQ(Unit::getSkillExplain(70000), "error: 71000");
  EXPECT_EQ(Unit::getPassiveName(73040), "error: 73040");
  EXPECT_EQ(Unit::getPassiveExplain(73040), "error: 74040");
}

TEST_F(UnitSkillsTest, EquippedItemCount) {
  auto unit = makeUnit(1);
  // Slots 0 and 5 are filled with a gap between them, so the count must look at the whole array
  // and not stop at the first empty slot.
  unit->equipment[0] = makeItem({.part = 1});
  unit->equipment[5] = makeItem({.part = 4});
  EXPECT_EQ(unit->getEquipItemCount(), 2);
}

}  // namespace
