// Experience for the units: the bonus of the passive and the exp-up status, who is given nothing,
// level-ups shown on the board, and the level-up step switch.
#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"

namespace scene_test {
namespace {

// Gives experience to the player's own fighters in an opened stage battle and compares totalExp
// before and after, since the units keep what earlier grants gave them. Statuses live on the board
// and passives on the unit, so tests that expect exact amounts clear both first. The later tests
// press the level step buttons, which change dataManager->levelUpStep, and check that the unit
// rows and the open detail panel are priced from it.
class ExperienceTest : public BoardSideTest {};

TEST_F(ExperienceTest, PassiveAndExpUpEachAddHalfAndTheSumIsDoubled) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = ownFighters(screen)[0];
  struct Case {
    bool passive;
    bool expUp;
    double gained;
  };
  // The bonuses are added before doubling: 100 * (1 + 0.5 + 0.5) * 2 = 400. Multiplying them
  // together would give 100 * 1.5 * 1.5 * 2 = 450.
  for (const Case& c : {Case{false, false, 200}, Case{true, false, 300}, Case{false, true, 300}, Case{true, true, 400}}) {
    // One unit goes through all four cases, so the passive and the status of the case before are
    // taken away first.
    unit->passiveSkills.clear();
    if (c.passive) unit->passiveSkills.push_back(73029);
    screen->board->removeAllBuffUnit(unit);
    if (c.expUp) screen->board->drawBuffUnit(unit, 9, 30);
    const double before = unit->totalExp;
    screen->giveExpForUnit(unit, 100);
    EXPECT_DOUBLE_EQ(unit->totalExp - before, c.gained) << c.passive << c.expUp;
  }
}

TEST_F(ExperienceTest, FallenBenchedOrMissingUnitsGetNothing) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  own[0]->isAlive = false;
  own[1]->isJoined = false;
  // One unit is dead and the other benched, so each is refused for its own reason.
  for (Unit* unit : {own[0], own[1]}) {
    const double before = unit->totalExp;
    screen->giveExpForUnit(unit, 100);
    EXPECT_EQ(unit->totalExp, before);
  }
  // There is nothing to compare for a null unit; the call just has to return.
  screen->giveExpForUnit(nullptr, 100);
}

TEST_F(ExperienceTest, LevelsGainedAreShownOnTheBoardAndTheCard) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = ownFighters(screen)[0];
  // With a bonus left on, the amount below would be worth more than the one level it is worked out
  // for.
  unit->passiveSkills.clear();
  screen->board->removeAllBuffUnit(unit);
  const int level = unit->level;
  unit->exp = 0;
  // With maxExp at 100 this gives 51, doubled to 102: one level and 2 over. Starting from exp 0
  // keeps the sum exact.
  screen->giveExpForUnit(unit, unit->maxExp / 2 + 1);  // doubled: one level and a bit
  EXPECT_EQ(unit->level, level + 1);
  // The gained level is also counted here, for the face card to announce; the card sets it back to
  // 0 when it does.
  EXPECT_EQ(unit->pendingLevelUps, 1);
}

TEST_F(ExperienceTest, TheUnitListsRowsAreWhoIsGivenExperience) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  for (Unit* unit : own) {
    unit->passiveSkills.clear();
    screen->board->removeAllBuffUnit(unit);
    unit->maxExp = 1e12;  // no level-up in the way
  }
  // The first unit alone is given 71068, so the second grant below should reach it and pass the
  // others by.
  owns(own[0], 71068, 100);
  // Rows for the first two units and the open-slot row, which shows none.
  TapMenuList* units = screen->tabView.tabLists[0];
  ASSERT_NE(units, nullptr);
  units->menuObjList.clear();
  // The cast is needed because the elements of a braced list must share one type, and a bare
  // nullptr is not a Unit*.
  for (Unit* shown : {own[0], own[1], static_cast<Unit*>(nullptr)}) {
    auto* row = engine::create<TapMenuObj>();
    row->rowUnit = shown;
    units->menuObjList.pushBack(row);
  }
  std::vector<double> before;
  for (Unit* unit : own) before.push_back(unit->totalExp);
  screen->giveExpForAllUnits(10);
  screen->giveExpForGlobalSkillHaveUnits(71068, 100);
  // The first unit gets both grants doubled, 10 * 2 and 100 * 2. The second has a row but not the
  // skill, so it gets the first grant alone.
  EXPECT_DOUBLE_EQ(own[0]->totalExp - before[0], 20 + 200);
  EXPECT_DOUBLE_EQ(own[1]->totalExp - before[1], 20);
  EXPECT_DOUBLE_EQ(own[2]->totalExp - before[2], 0);  // no row
  dataManager->BattleType = kBattleArena;
  screen->giveExpForAllUnits(10);
  // The total is still the 20 from before: in an arena battle the same call gives nothing.
  EXPECT_DOUBLE_EQ(own[1]->totalExp - before[1], 20);
  dataManager->BattleType = kBattleStage;
}

TEST_F(ExperienceTest, TheCurrentLevelStepIsTheButtonThatCannotBePressed) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  auto& steps = screen->infoPanels.levelStepButtons;
  ASSERT_TRUE(steps[0] && steps[1] && steps[2]);
  // Button 0 comes last, which leaves the step at 1 for the paused check after the loop.
  for (int pressed : {1, 2, 0}) {
    screen->upRiseCallback(steps[pressed]);
    // The step is taken from the button's tag, not from its place in the array.
    EXPECT_EQ(dataManager->levelUpStep, steps[pressed]->getTag());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps[i]->isEnabled(), i != pressed) << pressed << " " << i;
    // Every unit row is priced for the new step.
    for (TapMenuObj* row : screen->tabView.tabLists[0]->menuObjList.raw()) {
      // The open-slot row has no unit and so no price.
      if (!row->rowUnit) continue;
      EXPECT_DOUBLE_EQ(row->levelUpCost, Unit::getLevelUpgadeCost(row->rowUnit->level, row->rowUnit->classRank,
                                                                   dataManager->levelUpStep));
    }
  }
  dataManager->gamePaused = true;
  screen->upRiseCallback(steps[2]);
  // A press while the game is paused is ignored, so the step stays at the tag of button 0.
  EXPECT_EQ(dataManager->levelUpStep, 1);
}

// The open detail panel follows both: its level-up amount moves with the step, and the condition of
// the unit it shows changes with a death in the stage.
TEST_F(ExperienceTest, TheOpenDetailPanelFollowsTheStepAndItsUnitsCondition) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->detailPanel, nullptr);
  TapMenuObj* row = screen->tabView.tabLists[0]->menuObjList.at(0);
  ASSERT_NE(row->rowUnit, nullptr);
  // The panel exists before it is opened; opening it with a row is what ties it to that row's
  // unit.
  screen->openUnitDetail(row);
  ASSERT_TRUE(screen->isDetailPanelOpen());
  for (int pressed : {2, 1, 0}) {
    screen->upRiseCallback(screen->infoPanels.levelStepButtons[pressed]);
    // The label shows the cost as a deduction, with a minus sign and the shortened number. The
    // price comes from the same level, class rank and step as the row's.
    EXPECT_EQ(screen->detailPanel->levelUpCostLabel->getString(),
              "-" + DataManager::convertNumber(Unit::getLevelUpgadeCost(row->rowUnit->level, row->rowUnit->classRank,
                                                                       dataManager->levelUpStep)))
        << "step " << dataManager->levelUpStep;
  }

  Unit* shown = row->rowUnit;
  shown->conditionState = 4;
  // The new state is written to the unit first, as this call passes just the unit and the panel
  // reads the state from it.
  screen->updateUnitConditionInfo(shown);
  EXPECT_EQ(screen->detailPanel->conditionLabel->getString(), rows::text(10137) + " 50%");
  // Another unit's change leaves the panel alone.
  Unit* other = screen->tabView.tabLists[0]->menuObjList.at(1)->rowUnit;
  ASSERT_NE(other, nullptr);
  other->conditionState = 3;
  screen->updateUnitConditionInfo(other);
  EXPECT_EQ(screen->detailPanel->conditionLabel->getString(), rows::text(10137) + " 50%");
}

}  // namespace
}  // namespace scene_test
