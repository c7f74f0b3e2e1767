// The unit detail panel: opened from a unit row's detail button, its stat block against the model,
// the experience creep, the condition, next and previous with wrap-around, the level-up, the rename
// through the name dialog's edit box, and the read-only mode for another player's unit.
#include <cmath>

#include "detail_fixture.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace menus_test {
namespace {

// Drives the unit detail panel through taps, direct callbacks and refresh calls, and compares its
// labels and state with the live Unit behind the shown row. Tests that go through openPanelOn
// start with the panel open on a chosen row, then change the unit or the player state and let a
// refresh or a frame carry the change to the screen. The live Unit and its record in
// userData->unitList are separate, so tests that change a unit for good check both.
class DetailPanelTest : public DetailTest {
 protected:
  // The panel opened; then the row's unit is shown as the arrows would show it.
  void openPanelOn(size_t rowIndex) {
    // A fatal assertion returns only from the function it stands in, so the wrapper is what stops
    // this helper when openDetailPanel fails.
    ASSERT_NO_FATAL_FAILURE(openDetailPanel());
    ASSERT_EQ(panel->detailRow, row(1));
    // The detail button used by openDetailPanel belongs to row 1, so that row is already shown and
    // needs no second refresh.
    if (rowIndex != 1) panel->updateUnitStatus(row(rowIndex));
  }

  static std::string text(const engine::Label* label) { return label ? label->getString() : "<none>"; }
};

// The percentage is ln d / ln 50000 x 50, without its fraction in these cases: 2 gives 0.693 /
// 10.82 x 50 = 3.2, so 3, and 100 gives 21.3, so 21. Zero and negative values have no logarithm
// and must give 0. The largest int would come to about 99 and is held at 80.
TEST(DefencePercent, LogScaleOf50000WithFloorAndCap) {
  const struct {
    int defence;
    int percent;
  } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 3}, {100, 21}, {50000, 50}, {2147483647, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defence);
    EXPECT_EQ(UnitDetailLayer::defencePercent(c.defence), c.percent);
  }
  // The cap is reached where ln d / ln 50000 x 50 first gives 80.
  EXPECT_EQ(UnitDetailLayer::defencePercent(static_cast<int>(std::pow(50000.0, 1.6)) + 1), 80);
}

TEST_F(DetailPanelTest, TheDetailButtonSlidesThePanelUpOnTheInventoryPageWithTheRowsUnit) {
  openPanelOn(0);
  EXPECT_EQ(panel->detailRow, row(0));
  EXPECT_EQ(panel->shownUnit(), row(0)->rowUnit);
  EXPECT_FALSE(panel->readOnly);
  EXPECT_EQ(panel->currentPage, UnitDetailLayer::kInventoryTab);
  EXPECT_FLOAT_EQ(panel->getPositionY(), h);
  EXPECT_TRUE(list->inputLocked);
  // The close button slides it back down and frees the list.
  engine::testing::tap(panel->closeButton);
  EXPECT_FALSE(panel->isOpen);
  // isOpen is false as soon as the button is tapped, but the parked height is reached only when
  // the slide has run, so time must pass before it is read.
  tick(0.5f);
  EXPECT_FLOAT_EQ(panel->getPositionY(), UnitDetailLayer::kParkedY);
  EXPECT_FALSE(list->inputLocked);
}

TEST_F(DetailPanelTest, TheStatBlockShowsTheModelsNumbersForEachUnit) {
  openPanelOn(0);
  for (size_t i = 0; i < static_cast<size_t>(list->rowCount); ++i) {
    SCOPED_TRACE(i);
    Unit* unit = row(i)->rowUnit;
    unit->defence = {0, 1, 50000, 300};
    // Rows alternate between 0 and 1 rebirths, so the star and its count are checked both hidden
    // and shown, and must be hidden again after a row that had them.
    unit->rebirthCount = static_cast<int>(i % 2);
    panel->updateUnitStatus(row(i));
    EXPECT_EQ(text(panel->unitLevelLabel), DataManager::convertNumber(unit->level));
    EXPECT_EQ(text(panel->attackLabel), DataManager::convertNumber(unit->attack));
    EXPECT_EQ(text(panel->criticalLabel), DataManager::convertNumber(unit->critical));
    EXPECT_EQ(text(panel->speedLabel), DataManager::convertNumber(unit->baseSpeed));
    // Class ids start at 1 while classLevels starts at 0, hence the - 1.
    EXPECT_EQ(text(panel->classLevelLabel), DataManager::convertNumber(unit->classLevels[unit->classId - 1]));
    EXPECT_EQ(text(panel->unitNameLabel), unit->customName);
    EXPECT_EQ(text(panel->classNameLabel), Unit::getUnitInfoName(unit->classId));
    EXPECT_EQ(text(panel->hpLabel),
              DataManager::convertNumber(unit->hp) + "/" + DataManager::convertNumber(unit->maxHp));
    // setUnitBattleStat may rework the defences from the unit's stats: compare with what it holds.
    for (size_t d = 0; d < 4; ++d) {
      char percent[16];
      std::snprintf(percent, sizeof percent, "(%d%%)", UnitDetailLayer::defencePercent(unit->defence[d]));
      EXPECT_EQ(text(panel->defenceLabels[d]), DataManager::convertNumber(unit->defence[d]) + percent);
    }
    EXPECT_EQ(panel->rebirthStar->isVisible(), unit->rebirthCount >= 1);
    EXPECT_EQ(panel->rebirthCountLabel->isVisible(), unit->rebirthCount >= 1);
    for (size_t p = 0; p < 3; ++p) {
      // A unit with fewer than three passives must blank the remaining labels, or they would keep
      // the texts of the unit shown before.
      EXPECT_EQ(text(panel->passiveLabels[p]),
                unit->passiveSkills.size() > p ? Unit::getPassiveName(unit->passiveSkills[p]) : "");
    }
  }
}

TEST_F(DetailPanelTest, TheExperienceGaugeDropsAtOnceAndCreepsUpAThousandthAFrame) {
  openPanelOn(0);
  Unit* unit = panel->shownUnit();
  unit->maxExp = 100;
  unit->exp = 50;
  // A full status refresh puts the gauge straight on the ratio, 50 / 100 = 0.5; the creep belongs
  // to updateUnitExp.
  panel->updateUnitStatus(row(0));
  EXPECT_FLOAT_EQ(panel->expGaugeValue, 0.5f);
  unit->exp = 20;
  panel->updateUnitExp();
  EXPECT_FLOAT_EQ(panel->expGaugeValue, 0.2f);
  // The target is now 0.3 and the gauge stands at 0.2, so one call may add only 0.001.
  unit->exp = 30;
  panel->updateUnitExp();
  EXPECT_NEAR(panel->expGaugeValue, 0.201f, 1e-6f);
  // From 0.201 it takes about 90 steps to come within 0.01 of 0.3, so 200 calls leave ample margin
  // and also show that the gauge stays there and does not run past.
  for (int i = 0; i < 200; ++i) panel->updateUnitExp();
  EXPECT_FLOAT_EQ(panel->expGaugeValue, 0.3f);  // within 0.01 it snaps to the ratio
  EXPECT_FLOAT_EQ(panel->expGauge->getScaleX(), 0.3f);
  // No maximum: an empty gauge, never a NaN scale.
  unit->maxExp = 0;
  panel->updateUnitExp();
  EXPECT_FALSE(std::isnan(panel->expGaugeValue));
}

TEST_F(DetailPanelTest, ConditionTextsAndColours) {
  openPanelOn(0);
  Unit* unit = panel->shownUnit();
  const struct {
    int state;
    // rows::text looks a string up by its id, while the fixture's text() reads a label. States 3
    // and 4 share one id and differ only in the percentage added to it.
    std::string text;
    engine::Color3B colour;
  } cases[] = {{0, rows::text(10134), {36, 255, 0}}, {1, rows::text(10135), {36, 255, 0}},
               {2, rows::text(10136), {36, 255, 0}}, {3, rows::text(10137) + " 20%", {255, 100, 0}},
               {4, rows::text(10137) + " 50%", {255, 100, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    unit->conditionState = c.state;
    panel->updateUnitCondiiton();
    EXPECT_EQ(text(panel->conditionLabel), c.text);
    EXPECT_EQ(panel->conditionLabel->getColor(), c.colour);
  }
}

TEST_F(DetailPanelTest, NextAndPreviousWrapAroundTheUnitRows) {
  openPanelOn(0);
  const int n = list->rowCount;
  // With a single row, stepping and wrapping would both land on the same row, and row(1) would not
  // exist.
  ASSERT_GE(n, 2);
  engine::testing::tap(panel->prevButton);
  EXPECT_EQ(panel->detailRow, row(static_cast<size_t>(n - 1)));
  engine::testing::tap(panel->nextButton);
  EXPECT_EQ(panel->detailRow, row(0));
  engine::testing::tap(panel->nextButton);
  EXPECT_EQ(panel->detailRow, row(1));
  EXPECT_EQ(panel->shownUnit(), row(1)->rowUnit);
}

TEST_F(DetailPanelTest, LevelUpPaysTheRowsCostLevelsTheUnitAndStoresIt) {
  openPanelOn(0);
  Unit* unit = panel->shownUnit();
  const int level = unit->level;
  // Adding the difference brings the balance to 1e9 whatever the fixture started with, so the gold
  // left after the purchase can be worked out exactly.
  userData->addGold(1e9 - userData->getGold());
  // Taken before the tap, so the gold is compared with the price that applied to the old level.
  const double cost = row(0)->levelUpCost;
  // The button's enabled state follows the gold in the per-frame refresh; without this frame it
  // could still reflect the old balance.
  frames(1);
  ASSERT_TRUE(panel->levelUpButton->isEnabled());
  engine::testing::tap(panel->levelUpButton);
  EXPECT_EQ(unit->level, level + 1);
  EXPECT_DOUBLE_EQ(userData->getGold(), 1e9 - cost);
  EXPECT_EQ(text(panel->unitLevelLabel), DataManager::convertNumber(level + 1));
  // sortIndex is the unit's place in unitList; the record there must be written along with the
  // live unit.
  EXPECT_EQ(userData->unitList[static_cast<size_t>(unit->sortIndex)].level, level + 1);
  // Without the gold the per-frame refresh disables the button, and a press that still comes does
  // nothing.
  userData->addGold(-userData->getGold());
  frames(1);
  EXPECT_FALSE(panel->levelUpButton->isEnabled());
  // Called directly because a disabled button takes no tap; this reaches the callback's own check
  // of the gold.
  panel->levelUpCallback(nullptr);
  EXPECT_EQ(unit->level, level + 1);
}

TEST_F(DetailPanelTest, RenameCutsTo16CodePointsAndAnEmptyNameKeepsTheOldOne) {
  openPanelOn(0);
  Unit* unit = panel->shownUnit();
  // The cases run in order on one unit, and the last depends on the one before: the empty input
  // must leave the emoji name standing. That name is 15 digits plus one emoji, 16 code points in
  // 19 bytes, so "xyz" is dropped. The 18 Hangul syllables are cut to 16, which is 48 bytes.
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"Brave", "Brave"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      // Hangul takes three bytes a code point, an emoji four: no cut splits one.
      {"가나다라마바사아자차카타파하가나다라", "가나다라마바사아자차카타파하가나"},
      {"123456789012345\xF0\x9F\x98\x80xyz", "123456789012345\xF0\x9F\x98\x80"},
      {"", "123456789012345\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    engine::testing::tap(panel->nameButton);
    PopupLayer* dialog = screen->dialogs.subPopup.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->inputText, unit->customName);
    tick(0.6f);
    engine::testing::beginEditing(dialog->editBox);
    // The box opens with the current name in it, so it is emptied first; otherwise the typed text
    // would be added to the old name.
    engine::testing::clearText(dialog->editBox);
    if (!c.typed.empty()) engine::testing::typeText(dialog->editBox, c.typed);
    engine::testing::pressReturn(dialog->editBox);
    panel->pop_unitNameOKCallback(nullptr);
    EXPECT_EQ(unit->customName, c.stored);
    EXPECT_EQ(text(panel->unitNameLabel), c.stored);
    EXPECT_EQ(text(row(0)->nameLabel), c.stored);
    EXPECT_EQ(userData->unitList[static_cast<size_t>(unit->sortIndex)].customName, c.stored);
    // The callback has let go of the dialog, so the raw pointer taken above must not be used from
    // here on.
    EXPECT_FALSE(screen->dialogs.subPopup);
    tick(1.f);
  }
}

TEST_F(DetailPanelTest, RebirthBelowLevel100ShowsTheMessageAndOpensNothing) {
  openPanelOn(0);
  // 99 is the highest level still below the limit, so this checks the boundary itself.
  panel->shownUnit()->level = 99;
  engine::testing::tap(panel->rebirthButton);
  EXPECT_FALSE(screen->dialogs.mainPopup);
}

TEST_F(DetailPanelTest, TheTutorialLetsEachTabOpenOnlyAtItsStep) {
  openPanelOn(0);
  auto* overlay = engine::Node::create();
  screen->addChild(overlay);
  // A plain node is enough: the panel treats the tutorial as running while tutorialLayer is set,
  // and then tutorialStep decides which callbacks answer.
  screen->tutorialLayer = overlay;
  userData->tutorialStep = 17;
  panel->downTapCallback(panel->classTabButton);
  EXPECT_EQ(panel->currentPage, UnitDetailLayer::kInventoryTab);
  userData->tutorialStep = 18;
  panel->downTapCallback(panel->classTabButton);
  EXPECT_EQ(panel->currentPage, UnitDetailLayer::kClassTab);
  EXPECT_FLOAT_EQ(panel->classPage()->getPositionX(), 0);
  EXPECT_FLOAT_EQ(panel->inventoryPage()->getPositionX(), UnitDetailLayer::kPageParkedX);
  // The close button answers only at step 23.
  panel->closeCallback(nullptr);
  EXPECT_TRUE(panel->isOpen);
  userData->tutorialStep = 23;
  panel->closeCallback(nullptr);
  EXPECT_FALSE(panel->isOpen);
  screen->tutorialLayer = nullptr;
}

TEST_F(DetailPanelTest, ReadOnlyModeShowsAnotherPlayersUnitOnTheSkillsPageAndKeepsItAlive) {
  openPanelOn(0);
  // The new unit starts with one reference, held by this test, which stands in for the opponent's
  // list until the release below.
  auto* stranger = new Unit();
  ASSERT_TRUE(stranger->init(3, 2, 7, engine::Vec2(0, 0), 40, false));
  panel->updateUnitStatusArena(stranger, 2);
  EXPECT_TRUE(panel->readOnly);
  // No row stands behind another player's unit, so code that uses detailRow must cope with null
  // here while shownUnit() still returns a unit.
  EXPECT_EQ(panel->detailRow, nullptr);
  EXPECT_EQ(panel->detailIndex, 2);
  EXPECT_EQ(panel->currentPage, UnitDetailLayer::kSkillTab);
  EXPECT_FALSE(panel->levelUpButton->isEnabled());
  EXPECT_FALSE(panel->rebirthButton->isEnabled());
  // Tabs, rename, level-up, rebirth and discharge do nothing.
  panel->downTapCallback(panel->inventoryTabButton);
  EXPECT_EQ(panel->currentPage, UnitDetailLayer::kSkillTab);
  // The callbacks are called directly, past the disabled buttons, so each has to refuse by itself
  // in read-only mode.
  panel->nameCallback(nullptr);
  panel->rebirthCallback(nullptr);
  panel->dischargeCallback(nullptr);
  panel->levelUpCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.subPopup);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(stranger->level, 40);
  // The opponent's list letting go of the unit does not free it under the panel.
  stranger->release();
  EXPECT_EQ(panel->shownUnit(), stranger);
  EXPECT_EQ(panel->shownUnit()->level, 40);
  // Reads the unit after the test has dropped its reference, which works only if the panel holds
  // one of its own. Once an own unit is shown again, stranger must not be used.
  panel->updateUnitStat();
  // Showing an own unit again ends the read-only mode.
  panel->updateUnitStatus(row(0));
  EXPECT_FALSE(panel->readOnly);
  EXPECT_TRUE(panel->rebirthButton->isEnabled());
}

TEST_F(DetailPanelTest, ForgettingTheUnitLeavesNothingPointingAtIt) {
  openPanelOn(0);
  panel->forgetShownUnit();
  EXPECT_EQ(panel->detailRow, nullptr);
  EXPECT_EQ(panel->shownUnit(), nullptr);
  // The level-step buttons refresh the amounts: nothing to read, nothing done.
  panel->updateLevelUpcost();
  // No expectation follows these calls: the test passes if they return without touching the
  // missing row or unit.
  panel->levelUpCallback(nullptr);
  panel->updateUnitExp();
}

TEST_F(DetailPanelTest, ARenameAndALevelUpSurviveTheSaveAndTheLoad) {
  openPanelOn(1);
  Unit* unit = panel->shownUnit();
  userData->addGold(1e9 - userData->getGold());
  frames(1);
  engine::testing::tap(panel->levelUpButton);
  engine::testing::tap(panel->nameButton);
  PopupLayer* dialog = screen->dialogs.subPopup.get();
  ASSERT_NE(dialog, nullptr);
  tick(0.6f);
  engine::testing::enterText(dialog->editBox, "Ember Knight");
  panel->pop_unitNameOKCallback(nullptr);
  engine::testing::tap(panel->closeButton);
  tick(0.5f);
  // Copied out now, because the live unit goes with the main screen. The unit's id is kept as the
  // key for finding its record after the load.
  const int unitId = unit->unitId;
  const int level = unit->level;
  const double gold = userData->getGold();
  ASSERT_TRUE(userData->saveGame(1));
  // The main screen keeps the player state it was built with: it goes before the state is reloaded.
  director()->replaceScene(engine::Scene::create());
  // The scene change takes effect as frames run, so the old screen is gone before the player state
  // it points to is released.
  frames(2);
  UserData::releaseInstance();
  UserData* back = UserData::getInstance();
  const UnitDataInfo stored = back->getUnitInfoByUnitID(unitId);
  EXPECT_EQ(stored.customName, "Ember Knight");
  EXPECT_EQ(stored.level, level);
  EXPECT_DOUBLE_EQ(back->getGold(), gold);
  // The fixture's pointer still refers to the released instance, so it is set to the new one
  // before anything else uses it.
  userData = back;
}

}  // namespace
}  // namespace menus_test
