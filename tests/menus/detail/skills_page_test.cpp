// The skills page: learn rows then macro rows, the on/off rule within the skill points and eleven
// entries, locked and read-only switches flipping back, the point count, the scroll bound, the learn
// gate and the passive information box.
#include <memory>

#include "detail_fixture.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/skills/DetailMenuObj.h"
#include "menus/detail/skills/SkillListLayer.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"

namespace menus_test {
namespace {

// Each test shapes the shown unit's macro, has the page build its rows from it, then works the
// switches and reads the result from the entries, the rows and the panel's totals.
class SkillsPageTest : public DetailTest {
 protected:
  void SetUp() override {
    DetailTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(openDetailPanel());
    panel->downTapCallback(panel->skillTabButton);
    page = panel->skillList();
    ASSERT_NE(page, nullptr);
    unit = panel->shownUnit();
    ASSERT_NE(unit, nullptr);
  }

  // The unit's macro replaced by entries of the given costs, all off, none locked; the page reloaded.
  void macroOfCosts(const std::vector<int>& costs) {
    // The rows built earlier stand for the entries dropped here, so the page must be cleared and
    // reloaded before a test touches a row again.
    unit->battleMacro.clear();
    int id = 71001;
    for (int cost : costs) {
      auto entry = std::make_unique<SkillInfo>(id++);
      entry->skillCost = cost;
      entry->enabled = false;
      entry->classLocked = false;
      unit->battleMacro.push_back(std::move(entry));
    }
    // Without class skills there are no learn rows ahead of the macro rows, so row i belongs to
    // macro entry i.
    unit->classSkills.clear();
    page->clearSkillObjList();
    page->reloardSkillObjList(unit);
  }

  // Counts over all rows of the page, learn rows included. The index equals the macro index only
  // while there are no learn rows.
  DetailMenuObj* macroRow(size_t i) const { return page->skillRows.at(i); }
  // Presses a row's switch as a touch would: the toggle flips, then its callback runs.
  void press(DetailMenuObj* r) {
    // A failure here ends press alone; the calling test carries on with its next line.
    ASSERT_NE(r->activeToggle, nullptr);
    r->activeToggle->activate();
  }

  SkillListLayer* page = nullptr;
  Unit* unit = nullptr;
};

TEST(SkillSwitchRule, WithinTheSkillPointsAndAtMostElevenEntries) {
  const struct {
    // cost and count are the totals already on, without the entry being switched. 28 + 3 exceeds
    // 30 and is refused, 28 + 2 just fits; with ten on an eleventh may join, with eleven on none
    // may, even with 99 points.
    int cost, count, pointCost, capacity;
    bool on;
  } cases[] = {{28, 3, 3, 30, false}, {28, 3, 2, 30, true}, {0, 0, 30, 30, true}, {0, 0, 31, 30, false},
               {0, 10, 0, 30, true},  {0, 11, 0, 99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost << "+" << c.pointCost << "/" << c.capacity << " x" << c.count);
    EXPECT_EQ(DetailMenuObj::canSwitchOn(c.cost, c.count, c.pointCost, c.capacity), c.on);
  }
}

TEST(SkillPageBound, RowsTimes78Less250) {
  // 3 * 78 - 250 = -16: a short list gives a negative bound, which is not raised to zero.
  EXPECT_EQ(SkillListLayer::scrollBoundFor(3), -16);
  EXPECT_EQ(SkillListLayer::scrollBoundFor(0), -250);
  EXPECT_EQ(SkillListLayer::scrollBoundFor(10), 530);
}

TEST_F(SkillsPageTest, SwitchesTurnOnWithinTheSkillPointsAndTheCountFollows) {
  unit->skillCapacity = 30;
  macroOfCosts({20, 8, 3, 2});
  ASSERT_EQ(page->rowCount, 4);
  press(macroRow(0));
  press(macroRow(1));
  EXPECT_EQ(panel->activeSkillCost, 28);
  EXPECT_EQ(panel->activeSkillCount, 2);
  press(macroRow(2));  // 28 + 3 > 30: stays off
  EXPECT_FALSE(unit->battleMacro[2]->enabled);
  // A refused press has already flipped the toggle, so the callback must turn it back to index 0.
  // The entry and the switch are checked separately because they could disagree.
  EXPECT_EQ(macroRow(2)->activeToggle->getSelectedIndex(), 0u);
  press(macroRow(3));  // 28 + 2 = 30: fits
  EXPECT_TRUE(unit->battleMacro[3]->enabled);
  EXPECT_EQ(panel->skillPointLabel->getString(), "30/30");
  // The lamps show how many entries are on, not which: entries 0, 1 and 3 are on, yet lamps 0 to 2
  // are lit and lamp 3 is dark.
  EXPECT_EQ(panel->skillSlotLamps[2]->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(panel->skillSlotLamps[3]->getColor(), engine::Color3B(10, 10, 10));
  // Off again frees the points.
  press(macroRow(0));
  EXPECT_FALSE(unit->battleMacro[0]->enabled);
  EXPECT_EQ(panel->skillPointLabel->getString(), "10/30");
}

TEST_F(SkillsPageTest, ATwelfthEntryStaysOffWhateverThePoints) {
  unit->skillCapacity = 200;
  // Twelve entries of cost 1 against 200 points leave the limit of eleven as the only ground for
  // refusal.
  macroOfCosts(std::vector<int>(12, 1));
  for (size_t i = 0; i < 12; ++i) press(macroRow(i));
  EXPECT_EQ(panel->activeSkillCount, 11);
  EXPECT_FALSE(unit->battleMacro[11]->enabled);
  for (engine::Sprite* lamp : panel->skillSlotLamps) EXPECT_EQ(lamp->getColor(), engine::Color3B::WHITE);
}

TEST_F(SkillsPageTest, LockedEntriesAndReadOnlySwitchesFlipBack) {
  unit->skillCapacity = 30;
  macroOfCosts({1, 1});
  unit->battleMacro[0]->classLocked = true;
  unit->battleMacro[0]->enabled = true;
  // The lock was set after macroOfCosts had built the rows, and it takes effect when a row is
  // built, so they are built anew.
  page->clearSkillObjList();
  page->reloardSkillObjList(unit);
  EXPECT_FALSE(unit->battleMacro[0]->enabled);  // a locked entry is forced off when its row is built
  EXPECT_NE(macroRow(0)->lockLabel, nullptr);
  // A locked row has a lock label in place of the cooldown line, so its subLabel is null.
  EXPECT_EQ(macroRow(0)->subLabel, nullptr);
  press(macroRow(0));
  EXPECT_EQ(macroRow(0)->activeToggle->getSelectedIndex(), 0u);
  EXPECT_FALSE(unit->battleMacro[0]->enabled);

  // Entry 1 is unlocked and its cost of 1 fits into 30, so the read-only flag alone can turn this
  // press back.
  panel->readOnly = true;
  press(macroRow(1));
  EXPECT_EQ(macroRow(1)->activeToggle->getSelectedIndex(), 0u);
  EXPECT_FALSE(unit->battleMacro[1]->enabled);
  panel->readOnly = false;
}

TEST_F(SkillsPageTest, LearnRowsComeFirstAndTheMacroRowsStandTenLower) {
  macroOfCosts({1, 1});
  // Set after macroOfCosts, which clears this list. The learned 71002 drops out, leaving two learn
  // rows above the two macro rows. 71001 is also in the macro and still gets its learn row.
  unit->classSkills = {71001, 71002, 71003};
  unit->learnedSkills = {71002};
  unit->inheritedSkills = {};
  page->clearSkillObjList();
  page->reloardSkillObjList(unit);
  ASSERT_EQ(page->rowCount, 4);
  EXPECT_EQ(macroRow(0)->rowSkillId, 71001);
  EXPECT_EQ(macroRow(1)->rowSkillId, 71003);
  EXPECT_EQ(macroRow(0)->macroEntry, nullptr);
  EXPECT_FLOAT_EQ(macroRow(1)->getPositionY(), -550 - 78);
  EXPECT_FLOAT_EQ(macroRow(2)->getPositionY(), -550 - 156 - 10);
  // The underline lies 82 below the last learn row, at -710, just above the first macro row at
  // -716.
  EXPECT_FLOAT_EQ(page->learnUnderline->getPositionY(), -550 - 78 - 82);
  // 4 * 78 - 250 = 62: both kinds of row count, but the extra gap of 10 does not.
  EXPECT_EQ(page->maxScroll, -250 + 4 * 78);
  // Read-only: no learn rows at all.
  panel->readOnly = true;
  page->clearSkillObjList();
  page->reloardSkillObjList(unit);
  EXPECT_EQ(page->rowCount, 2);
  EXPECT_FLOAT_EQ(page->learnUnderline->getPositionY(), SkillListLayer::kUnderlineParkedY);
  panel->readOnly = false;
}

TEST_F(SkillsPageTest, PassiveButtonsShowThePassiveOrHideTheBoxPastTheList) {
  unit->passiveSkills = {73001};
  panel->passiveCallback(panel->passiveButtons[0]);
  EXPECT_FLOAT_EQ(panel->skillInfoBox->getPositionY(), 696);
  EXPECT_EQ(panel->infoNameLabel->getString(), Unit::getPassiveName(73001));
  EXPECT_FALSE(panel->infoGlobalNote->isVisible());
  // The unit has one passive, so the third button points past the end of the list. The box is put
  // away by moving it to -2000.
  panel->passiveCallback(panel->passiveButtons[2]);
  EXPECT_FLOAT_EQ(panel->skillInfoBox->getPositionY(), -2000);
}

TEST_F(SkillsPageTest, CooldownLinesFollowTheEntryAndNeverShowBelowZero) {
  unit->skillCapacity = 30;
  macroOfCosts({1});
  SkillInfo& entry = *unit->battleMacro[0];
  entry.enabled = true;
  entry.cooldownNeeded = 4;
  entry.cooldownProgress = 1;
  // The row was built before these values were set and is not rebuilt, so the update has to read
  // them from the entry. 4 - 1 leaves "3.00", and the gauge stands at 1/4 of its full scale of
  // 1.15.
  panel->updateSkillCastTime();
  ASSERT_NE(macroRow(0)->subLabel, nullptr);
  EXPECT_EQ(macroRow(0)->subLabel->getString(), "3.00");
  EXPECT_FLOAT_EQ(macroRow(0)->cooldownGauge->getScaleX(), 0.25f * 1.15f);
  // Progress past the need would give 4 - 5 = -1; the line stops at zero.
  entry.cooldownProgress = 5;
  panel->updateSkillCastTime();
  EXPECT_EQ(macroRow(0)->subLabel->getString(), "0.00");
  // With no cooldown needed the share would be a division by zero; the gauge is expected full
  // instead.
  entry.cooldownNeeded = 0;
  panel->updateSkillCastTime();
  EXPECT_FLOAT_EQ(macroRow(0)->cooldownGauge->getScaleX(), 1.15f);
}

TEST_F(SkillsPageTest, ASwitchedEntrySurvivesTheCloseTheSaveAndTheLoad) {
  unit->skillCapacity = 200;
  ASSERT_GE(unit->battleMacro.size(), 1u);
  // Whatever the macro holds, every entry its row lets on is switched on through the page.
  for (DetailMenuObj* r : page->skillRows.raw()) {
    // Learn rows have no macro entry and are passed over. A press may still be refused, so the
    // test compares with what the unit really has active and not with the whole macro.
    if (r->macroEntry && !r->macroEntry->enabled) press(r);
  }
  // Copied, together with the id, because the unit is not to be used once the scene and the player
  // state are gone.
  const std::vector<int32_t> active = unit->activeSkills;
  const int unitId = unit->unitId;
  engine::testing::tap(panel->closeButton);
  tick(0.5f);
  ASSERT_TRUE(userData->saveGame(1));
  // The main screen keeps the player state it was built with: it goes before the state is reloaded.
  director()->replaceScene(engine::Scene::create());
  frames(2);
  // Dropping the instance makes the next getInstance start afresh, so the comparison is with what
  // was saved and not with what was still in memory.
  UserData::releaseInstance();
  UserData* back = UserData::getInstance();
  EXPECT_EQ(back->getUnitInfoByUnitID(unitId).activeSkills, active);
  // The fixture's pointer still refers to the released state and must be moved to the new one
  // before anything uses it again.
  userData = back;
}

}  // namespace
}  // namespace menus_test
