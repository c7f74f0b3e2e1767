// Buying a skill: the price in crystals (learned and inherited) or orbs (learned only), the class
// level it needs, the new battle macro entry and whether it is switched on, the quest goal and the
// unit's record.
#include <algorithm>

#include "../units/units_fixture.h"
#include "game/skills/SkillLearning.h"
#include "model/units/SkillInfo.h"

namespace game_skills_test {
namespace {

constexpr int kSkill = 71001;

class SkillLearningTest : public game_units_test::UnitOpsTest {
 protected:
  void SetUp() override {
    UnitOpsTest::SetUp();
    ASSERT_TRUE(SkillInfo::hasTableRow(kSkill));
    begin();
  }
  // A new game's first unit at the skill's class level, with crystals and orbs to spare.
  void begin() {
    freshGame();
    unit = fighter(0);
    ASSERT_NE(unit, nullptr);
    setClassLevel(SkillInfo(kSkill).learnLevel);
    user->setCrystal(1e6);
    user->setOrbs(1e6);
  }
  void setClassLevel(int level) { unit->classLevels[static_cast<size_t>(unit->classId - 1)] = level; }
  static bool has(const std::vector<int32_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

  engine::RefPtr<Unit> unit;
};

TEST_F(SkillLearningTest, CrystalsMakeTheSkillInheritedOrbsOnlyLearned) {
  for (const bool crystals : {true, false}) {
    SCOPED_TRACE(crystals ? "crystals" : "orbs");
    begin();
    const SkillInfo skill(kSkill);
    const double price = crystals ? skill.crystalPrice : skill.orbPrice;
    ASSERT_GT(price, 0);
    const double crystalsBefore = user->getCrystal();
    const double orbsBefore = user->getOrbs();

    const game::SkillLearning learned = game::learnSkill(*user, *unit, kSkill, crystals);
    ASSERT_TRUE(learned.done());
    EXPECT_DOUBLE_EQ(learned.paid, price);
    EXPECT_DOUBLE_EQ(user->getCrystal(), crystalsBefore - (crystals ? price : 0));
    EXPECT_DOUBLE_EQ(user->getOrbs(), orbsBefore - (crystals ? 0 : price));
    EXPECT_TRUE(has(unit->learnedSkills, kSkill));
    EXPECT_EQ(has(unit->inheritedSkills, kSkill), crystals);
    EXPECT_TRUE(std::is_sorted(unit->learnedSkills.begin(), unit->learnedSkills.end(), Unit::sortSkillIndex));
    const SkillInfo* entry = unit->getSkillInfoFromSkillIndex(kSkill);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->inherited, crystals);
    EXPECT_EQ(screen.goals, (std::vector<std::pair<int, double>>{{game::goal::kSkillsLearned, 1}}));
    // Stored at once, and no longer offered.
    EXPECT_TRUE(has(stored(*unit).learnedSkills, kSkill));
    EXPECT_EQ(has(stored(*unit).inheritedSkills, kSkill), crystals);
    EXPECT_FALSE(has(game::learnableSkills(*unit), kSkill));
  }
}

TEST_F(SkillLearningTest, ARefusalPaysAndChangesNothing) {
  const SkillInfo skill(kSkill);
  const struct {
    const char* name;
    int skillId;
    bool crystals;
    int classLevelBelow;  // how far the class level stays below the skill's level
    double crystalsHeld;
    double orbsHeld;
    game::Refusal refusal;
  } cases[] = {
      {"NoTableRow", 79999, false, 0, 1e6, 1e6, game::Refusal::kNoUnit},
      {"ClassLevelOneShort", kSkill, true, 1, 1e6, 1e6, game::Refusal::kBelowClassLevel},
      {"CrystalsOneShort", kSkill, true, 0, skill.crystalPrice - 1.0, 1e6, game::Refusal::kShortOfCrystals},
      {"OrbsOneShort", kSkill, false, 0, 1e6, skill.orbPrice - 1.0, game::Refusal::kShortOfOrbs},
      {"OrbsExactlyEnough", kSkill, false, 0, 0, static_cast<double>(skill.orbPrice), game::Refusal::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin();
    setClassLevel(skill.learnLevel - c.classLevelBelow);
    user->setCrystal(c.crystalsHeld);
    user->setOrbs(c.orbsHeld);
    const size_t macro = unit->battleMacro.size();
    EXPECT_EQ(game::learnSkillRefusal(*user, *unit, c.skillId, c.crystals), c.refusal);
    const game::SkillLearning learned = game::learnSkill(*user, *unit, c.skillId, c.crystals);
    EXPECT_EQ(learned.refusal, c.refusal);
    if (learned.done()) continue;
    EXPECT_DOUBLE_EQ(user->getCrystal(), c.crystalsHeld);
    EXPECT_DOUBLE_EQ(user->getOrbs(), c.orbsHeld);
    EXPECT_EQ(unit->battleMacro.size(), macro);
    EXPECT_FALSE(has(unit->learnedSkills, c.skillId));
    EXPECT_TRUE(screen.goals.empty());
  }
}

// Bought once, a skill is not sold again, in either currency, nor after a rebirth kept only the
// inherited copy: a second purchase would pay twice and give the macro a second entry.
TEST_F(SkillLearningTest, ASkillAlreadyKnownIsNotSoldAgain) {
  for (const bool firstWithCrystals : {false, true}) {
    SCOPED_TRACE(firstWithCrystals ? "first with crystals" : "first with orbs");
    begin();
    ASSERT_TRUE(game::learnSkill(*user, *unit, kSkill, firstWithCrystals).done());
    if (firstWithCrystals) unit->learnedSkills.clear();  // what a rebirth leaves
    const double crystals = user->getCrystal();
    const double orbs = user->getOrbs();
    const size_t macro = unit->battleMacro.size();
    screen.goals.clear();
    for (const bool again : {false, true}) {
      EXPECT_EQ(game::learnSkill(*user, *unit, kSkill, again).refusal, game::Refusal::kAlreadyKnown);
    }
    EXPECT_DOUBLE_EQ(user->getCrystal(), crystals);
    EXPECT_DOUBLE_EQ(user->getOrbs(), orbs);
    EXPECT_EQ(unit->battleMacro.size(), macro);
    EXPECT_LE(std::count(unit->learnedSkills.begin(), unit->learnedSkills.end(), kSkill), 1);
    EXPECT_TRUE(screen.goals.empty());
  }
}

TEST_F(SkillLearningTest, TheClassLevelMustReachTheSkillsLevel) {
  const int needed = SkillInfo(kSkill).learnLevel;
  setClassLevel(needed - 1);
  EXPECT_FALSE(game::classLevelAllows(*unit, kSkill));
  setClassLevel(needed);
  EXPECT_TRUE(game::classLevelAllows(*unit, kSkill));
}

TEST_F(SkillLearningTest, TheNewEntryIsOnOnlyWithinTheSkillPointsAndTheEntriesOn) {
  const int cost = SkillInfo(kSkill).skillCost;
  const int all = unit->skillCapacity;
  const struct {
    int pointsLeft;  // the unit's skill points the entries already on leave free
    int onCount;     // how many are on
    bool on;
  } cases[] = {{cost, 10, true}, {cost - 1, 1, false}, {all, 11, false}, {all, 0, true}};
  for (const auto& c : cases) {
    begin();
    const int onCost = unit->skillCapacity - c.pointsLeft;
    SCOPED_TRACE(testing::Message() << onCost << " points on in " << c.onCount << " entries");
    unit->battleMacro.clear();
    unit->currentSkill = nullptr;
    for (int n = 0; n < c.onCount; ++n) {
      SkillInfo* entry = unit->addBattleMacroEntry(70000);
      entry->skillCost = n == 0 ? onCost : 0;
      entry->enabled = true;
    }
    // Entries that are off count for nothing.
    unit->addBattleMacroEntry(70000)->enabled = false;
    const game::SkillLearning learned = game::learnSkill(*user, *unit, kSkill, false);
    ASSERT_TRUE(learned.done());
    EXPECT_EQ(learned.switchedOn, c.on);
    EXPECT_EQ(unit->getSkillInfoFromSkillIndex(kSkill)->enabled, c.on);
    EXPECT_EQ(has(unit->activeSkills, kSkill), c.on);
  }
}

TEST_F(SkillLearningTest, TheClassSkillsNotYetKnownAreLearnable) {
  unit->classSkills = {71001, 71002, 71003};
  unit->learnedSkills = {71002};
  unit->inheritedSkills = {71003};
  EXPECT_EQ(game::learnableSkills(*unit), (std::vector<int32_t>{71001}));
  unit->inheritedSkills.clear();
  EXPECT_EQ(game::learnableSkills(*unit), (std::vector<int32_t>{71001, 71003}));
}

}  // namespace
}  // namespace game_skills_test
