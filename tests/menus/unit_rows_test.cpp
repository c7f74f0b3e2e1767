// The units tab: its rows and open-slot row, the drag and coast of the list through touches, the
// level-up button, the join toggle and the roster order by the move handle.
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/testing/DrawnLabels.h"
#include "engine/text/Label.h"
#include "menus_fixture.h"
#include "model/units/Unit.h"

namespace menus_test {
namespace {

// Adds nothing to MenusTest. Each test opens its own screen, so that it can first change the
// stored roster the rows are built from.
class UnitRowsTest : public MenusTest {};

TEST_F(UnitRowsTest, EveryUnitHasARowInRosterOrderAndTheOpenSlotRowComesLast) {
  openTab(0);
  const int n = screen->board->getUnitCount();
  ASSERT_GE(n, 2);
  // The list holds one object more than there are units, for the open-slot row; rowCount counts
  // the units alone.
  ASSERT_EQ(list->menuObjList.size(), static_cast<size_t>(n + 1));
  EXPECT_EQ(list->rowCount, n);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row(i)->rowUnit, screen->board->getUnitFromIndex(i));
    EXPECT_EQ(row(i)->rowUnit->sortIndex, i);
    // Unit rows have a pitch of 96 points: h - 70, h - 166, h - 262 and so on.
    EXPECT_FLOAT_EQ(row(i)->getPositionY(), h - 70 - 96.f * i);
  }
  TapMenuObj* openSlot = row(n);
  EXPECT_EQ(openSlot->rowUnit, nullptr);
  EXPECT_EQ(list->getOpenSlotBtnByUnitList(), openSlot);
  EXPECT_TRUE(openSlot->mainButton->isEnabled());
  // The open-slot row counts towards the height. With two units, three rows make 288 points and
  // the bound is 288 - (h - 70) + 110 = 468 - h.
  EXPECT_EQ(list->maxScroll, static_cast<int>((n + 1) * 96 - (h - 70) + 110));
}

TEST_F(UnitRowsTest, ADragMovesTheListOneToOneAndTheReleaseCoastsItBackIntoItsBound) {
  openTab(0);
  ASSERT_LT(list->maxScroll, 0);  // a new game's roster fits on the screen: the bound is [M, 0]
  const engine::Vec2 start(100, 500);
  // dragBy leaves the finger down, so each test ends the touch itself and can look at the list
  // before and after the release.
  dragBy(start, engine::Vec2(0, 150), 5);
  EXPECT_FLOAT_EQ(list->getPositionY(), 150);
  // The velocity is the last drag step with its sign turned round: 150 points in 5 steps is 30 up,
  // stored as -30. The coast subtracts it from the position, so a negative velocity moves the list
  // up.
  EXPECT_FLOAT_EQ(list->scrollVelocity, -30);
  EXPECT_EQ(plays("sound/se_click2.wav"), 1);  // 150 points of drag: one click
  engine::testing::touchEnded(start + engine::Vec2(0, 150));
  EXPECT_EQ(list->scrollState, 2);
  EXPECT_FLOAT_EQ(list->clickDistance, 0);

  // Past the upper end (0) it springs back at rate 5 a second, frame by frame.
  float y = list->getPositionY();
  for (int i = 0; i < 5; ++i) {
    frames(1);
    // Each frame takes a twelfth off the distance to the end: 150 goes to 137.5, then to about
    // 126.04. The release velocity plays no part out here.
    const float expected = y - y * 5 * (1.f / 60);
    EXPECT_NEAR(list->getPositionY(), expected, 1e-3f);
    y = list->getPositionY();
  }
  frames(600);
  EXPECT_EQ(list->scrollState, 0);
  // It stops once a spring step is a tenth of a point or less, that is within 1.2 points of the end.
  EXPECT_NEAR(list->getPositionY(), 0, 1.25f);
  EXPECT_FLOAT_EQ(list->getPositionX(), dataManager->designSize.width / 2);
}

TEST_F(UnitRowsTest, AReleasedListCoastsOnItsLastDragStepAndANewDragGivesItANewVelocity) {
  while (userData->unitList.size() < 12) userData->unitList.push_back(userData->getNewUnitDataInfo(1, 0, "extra"));
  openTab(0);
  // Twelve units and the open-slot row make 13 rows, or 1248 points, so the bound is 1428 - h.
  ASSERT_EQ(list->maxScroll, static_cast<int>(13 * 96 - (h - 70) + 110));
  // The five frames checked below carry the list from 100 to about 177.6. A bound above 200 keeps
  // it inside its range, so only the coast acts on it and not the spring.
  ASSERT_GT(list->maxScroll, 200);
  const engine::Vec2 start(100, 400);
  dragBy(start, engine::Vec2(0, 100), 5);  // steps of 20 points up
  engine::testing::touchEnded(start + engine::Vec2(0, 100));
  float y = list->getPositionY(), v = list->scrollVelocity;
  ASSERT_FLOAT_EQ(y, 100);
  ASSERT_FLOAT_EQ(v, -20);
  for (int i = 0; i < 5; ++i) {
    frames(1);
    // The order matters: the velocity decays first and the list then moves by the new value. From
    // -20 the first frame gives about -18.33, which takes the position from 100 to about 118.33.
    v -= 5 * (1.f / 60) * v;
    y -= v;
    EXPECT_NEAR(list->scrollVelocity, v, 1e-3f);
    EXPECT_NEAR(list->getPositionY(), y, 1e-2f);
  }
  // A touch does not stop the coast; a drag during it starts the coast again from its own step.
  engine::testing::touchBegan(start);
  frames(1);
  EXPECT_EQ(list->scrollState, 2);
  EXPECT_GT(list->getPositionY(), y);
  // A single step of 8 points down replaces what was left of the old velocity, and gives +8
  // because the sign is turned round.
  engine::testing::touchMoved(start - engine::Vec2(0, 8));
  EXPECT_FLOAT_EQ(list->scrollVelocity, 8);
  engine::testing::touchEnded(start - engine::Vec2(0, 8));
  frames(600);
  EXPECT_EQ(list->scrollState, 0);
  // Wherever the coast ends, the list must rest within its range. The margin allows for the spring
  // stopping slightly short of an end.
  EXPECT_GE(list->getPositionY(), -1.25f);
  EXPECT_LE(list->getPositionY(), list->maxScroll + 1.25f);
}

TEST_F(UnitRowsTest, DraggingPastTheTopSlowsTheListAndATouchWhileLockedOrPausedDoesNothing) {
  openTab(0);
  list->setPositionY(-h / 2);
  // The further the list is pulled down past its top, the less it follows the finger. At -h / 2 a
  // step of 40 moves it only 20, and beyond -h it does not move at all.
  EXPECT_TRUE(list->touchMoveCheck(engine::Vec2(0, -40), engine::Vec2(100, 500)));
  EXPECT_FLOAT_EQ(list->getPositionY(), -h / 2 - 20);
  list->setPositionY(-h - 10);
  list->touchMoveCheck(engine::Vec2(0, -40), engine::Vec2(100, 500));
  EXPECT_FLOAT_EQ(list->getPositionY(), -h - 10);

  list->inputLocked = true;
  // Set to rest first, so that a release wrongly accepted under the lock would show up as a
  // started coast.
  list->scrollState = 0;
  EXPECT_FALSE(list->touchBeganCheck(engine::Vec2(100, 500)));
  EXPECT_FALSE(list->touchMoveCheck(engine::Vec2(0, 40), engine::Vec2(100, 540)));
  EXPECT_FALSE(list->touchEndCheck(engine::Vec2(100, 540)));
  EXPECT_EQ(list->scrollState, 0);
  EXPECT_FLOAT_EQ(list->getPositionY(), -h - 10);
  list->inputLocked = false;
  dataManager->gamePaused = true;
  // The lock is off again here, so the pause alone has to refuse the release.
  EXPECT_FALSE(list->touchEndCheck(engine::Vec2(100, 540)));
  dataManager->gamePaused = false;
}

TEST_F(UnitRowsTest, TheLevelUpButtonPaysTheCostAndRaisesTheUnitButADragStartedOnItDoesNot) {
  openTab(0);
  TapMenuObj* r = row(1);
  Unit* unit = r->rowUnit;
  const int level = unit->level;
  const double cost = Unit::getLevelUpgadeCost(level, unit->classRank, dataManager->levelUpStep);
  EXPECT_DOUBLE_EQ(r->levelUpCost, cost);
  EXPECT_EQ(r->costLabel->getString(), "-" + DataManager::convertNumber(cost));
  // Five more than the price, so that the exact payment can be read from what is left. The frame
  // after it lets the row judge its button by the new gold.
  userData->setGold(cost + 5);
  frames(1);
  ASSERT_TRUE(r->mainButton->isEnabled());

  // A press that turns into a drag scrolls the list and fires nothing.
  const engine::Vec2 on = centreOf(r->mainButton);
  dragBy(on, engine::Vec2(0, 40), 4);
  engine::testing::touchEnded(on + engine::Vec2(0, 40));
  EXPECT_EQ(unit->level, level);
  EXPECT_DOUBLE_EQ(userData->getGold(), cost + 5);
  EXPECT_FLOAT_EQ(list->getPositionY(), 40);
  // The drag left the list 40 points up and coasting. Both are reset so that the tap meets a still
  // list in its starting place.
  list->setPositionY(0);
  list->scrollState = 0;

  engine::testing::tap(r->mainButton);
  EXPECT_EQ(unit->level, level + 1);
  EXPECT_DOUBLE_EQ(userData->getGold(), 5);
  EXPECT_EQ(plays("sound/se_levelUp.wav"), 1);
  // The live unit and the stored record are separate, and a level-up has to reach both.
  const UnitDataInfo stored = userData->getUnitInfoByUnitID(unit->unitId);
  EXPECT_EQ(stored.level, level + 1);
  // The cost follows the new level, and 5 gold no longer pays it.
  EXPECT_DOUBLE_EQ(r->levelUpCost, Unit::getLevelUpgadeCost(level + 1, unit->classRank, dataManager->levelUpStep));
  frames(1);
  EXPECT_FALSE(r->mainButton->isEnabled());
}

TEST_F(UnitRowsTest, ALevelUpAfterTheStepChangedIsChargedAtTheNewStepsPrice) {
  openTab(0);
  TapMenuObj* r = row(1);
  Unit* unit = r->rowUnit;
  const int level = unit->level;
  // The gold is set to exactly the price of ten levels. A purchase charged at the price shown on
  // the row would leave some over, so a balance of 0 proves that the callback worked out the price
  // again from levelUpStep.
  const double tenLevels = Unit::getLevelUpgadeCost(level, unit->classRank, 10);
  ASSERT_GT(tenLevels, r->levelUpCost);
  userData->setGold(tenLevels);
  dataManager->levelUpStep = 10;  // the row still shows the price of one level
  // No frame runs between the change of step and this call, so the row has no chance to refresh
  // its own price first.
  r->levelUpCallback(nullptr);
  EXPECT_EQ(unit->level, level + 10);
  EXPECT_DOUBLE_EQ(userData->getGold(), 0);
  // Without the gold for the new step nothing is bought.
  dataManager->levelUpStep = 100;
  // The gold is down to 0, so the callback itself must turn down the hundred levels; a direct call
  // does not pass through the button's enabled state.
  r->levelUpCallback(nullptr);
  EXPECT_EQ(unit->level, level + 10);
  dataManager->levelUpStep = 1;
}

TEST_F(UnitRowsTest, TheLevelUpButtonIsUsableExactlyWhileTheGoldCoversTheCostAndTheUnitLives) {
  openTab(0);
  TapMenuObj* r = row(0);
  // Gold equal to the cost is enough, one less is not, and a dead unit cannot be levelled up
  // however much gold there is.
  const struct {
    double goldOverCost;
    bool alive;
    bool usable;
  } cases[] = {{0, true, true}, {-1, true, false}, {1000, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.goldOverCost << " alive " << c.alive);
    userData->setGold(r->levelUpCost + c.goldOverCost);
    r->rowUnit->isAlive = c.alive;
    r->updateHpInfo();
    EXPECT_EQ(r->mainButton->isEnabled(), c.usable);
    EXPECT_EQ(r->costLabel->getColor(), c.usable ? engine::Color3B(251, 209, 0) : engine::Color3B(120, 83, 47));
    // The overlay follows life alone: in the second case the button is unusable for lack of gold,
    // yet the row is not covered.
    EXPECT_EQ(r->deadOverlay->isVisible(), !c.alive);
    // As drawn: the button's grey dims its images only; icon, caption and price keep their own.
    EXPECT_EQ(static_cast<engine::MenuItemSprite*>(r->mainButton)->getNormalImage()->getDisplayedColor(),
              c.usable ? engine::Color3B::WHITE : engine::Color3B(150, 150, 150));
    EXPECT_EQ(r->mainIcon->getDisplayedColor(), c.usable ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
    EXPECT_EQ(engine::testing::drawnLabel(r->mainCaption).drawn(),
              c.usable ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
    EXPECT_EQ(engine::testing::drawnLabel(r->costLabel).drawn(),
              c.usable ? engine::Color3B(251, 209, 0) : engine::Color3B(120, 83, 47));
  }
  r->rowUnit->isAlive = true;
}

TEST_F(UnitRowsTest, HitPointsShowRedBelowAQuarterAndTheGaugeCreepsUpButDropsAtOnce) {
  openTab(0);
  TapMenuObj* r = row(0);
  Unit* unit = r->rowUnit;
  unit->maxHp = 400;
  // 100 of 400 is exactly a quarter and still white; 99 is the first value below it and turns red.
  unit->hp = 100;
  r->updateHpInfo();
  EXPECT_EQ(r->hpLabel->getColor(), engine::Color3B::WHITE);
  unit->hp = 99;
  r->updateHpInfo();
  EXPECT_EQ(r->hpLabel->getColor(), engine::Color3B(255, 0, 0));

  unit->maxExp = 100;
  unit->exp = 50;
  r->gaugeShown = 0;
  r->updateHpInfo();
  // 50 of 100 experience would fill half the gauge, but a single update moves it only from 0 to
  // 0.005. A fall is shown in full by the next update.
  EXPECT_FLOAT_EQ(r->gaugeShown, 0.005f);
  unit->exp = 0;
  r->updateHpInfo();
  EXPECT_FLOAT_EQ(r->gaugeShown, 0);
  // Nothing to divide by shows an empty gauge rather than a broken one.
  unit->maxExp = 0;
  unit->maxHp = 0;
  r->updateHpInfo();
  EXPECT_FLOAT_EQ(r->gaugeShown, 0);
  EXPECT_FLOAT_EQ(r->hpBar->getScaleX(), 0);
}

TEST_F(UnitRowsTest, DraggingARowByItsHandleSwapsItWithItsNeighbourAndTheDropStoresTheNewOrder) {
  openTab(0);
  // The swap needs two movable rows below the first, at indexes 1 and 2.
  ASSERT_GE(list->rowCount, 3);
  TapMenuObj* held = row(1);
  TapMenuObj* next = row(2);
  // The ids are noted before the drag, because the drop is checked in the stored list by id and
  // not by row.
  const int heldId = held->rowUnit->unitId;
  const int nextId = next->rowUnit->unitId;
  const engine::Vec2 handle = centreOf(held->moveButton);
  engine::testing::touchBegan(handle);
  ASSERT_EQ(list->heldRow, held);
  EXPECT_EQ(held->rowBar->getColor(), engine::Color3B(255, 100, 0));
  // The held row's top follows 60 points above the finger; 40 points down nothing is near enough.
  for (int i = 1; i <= 4; ++i) engine::testing::touchMoved(handle - engine::Vec2(0, 10.f * i));
  EXPECT_FLOAT_EQ(held->getPositionY(), handle.y - 40 + 60);
  EXPECT_EQ(held->rowIndex, 1);
  // Within 50 points of the next row the two swap.
  for (int i = 5; i <= 10; ++i) engine::testing::touchMoved(handle - engine::Vec2(0, 10.f * i));
  // During the drag the rows trade their rowIndex, and the neighbour moves straight into the freed
  // place. The order of the list and of the stored roster is checked after the release.
  EXPECT_EQ(held->rowIndex, 2);
  EXPECT_EQ(next->rowIndex, 1);
  EXPECT_FLOAT_EQ(next->getPositionY(), h - 70 - 96);
  EXPECT_FLOAT_EQ(list->getPositionY(), 0);  // a held row does not scroll the list
  engine::testing::touchEnded(handle - engine::Vec2(0, 100));
  EXPECT_EQ(list->heldRow, nullptr);
  EXPECT_EQ(held->rowBar->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(row(1), next);
  EXPECT_EQ(row(2), held);
  EXPECT_EQ(list->getOpenSlotBtnByUnitList(), list->menuObjList.back());
  EXPECT_EQ(userData->unitList.at(1).unitId, nextId);
  EXPECT_EQ(userData->unitList.at(2).unitId, heldId);
  // The neighbour was already in place during the drag, but the dropped row still has to travel
  // from under the finger to its slot at h - 262, so it is given a few frames.
  frames(10);
  EXPECT_FLOAT_EQ(held->getPositionY(), h - 70 - 2 * 96);
}

TEST_F(UnitRowsTest, ARowDroppedBelowTheOpenSlotRowStillComesBeforeIt) {
  openTab(0);
  const size_t n = static_cast<size_t>(list->rowCount);
  TapMenuObj* held = row(1);
  const engine::Vec2 handle = centreOf(held->moveButton);
  engine::testing::touchBegan(handle);
  ASSERT_EQ(list->heldRow, held);
  for (int i = 1; i <= 20; ++i) engine::testing::touchMoved(handle - engine::Vec2(0, 30.f * i));
  // Twenty steps of 30 points take the finger 600 points down, past the end of the roster. The
  // held row may get no further than the last unit's index, n - 1, leaving the open-slot row at n.
  engine::testing::touchEnded(handle - engine::Vec2(0, 600));
  EXPECT_EQ(row(n - 1), held);
  EXPECT_EQ(row(n)->rowUnit, nullptr);
  EXPECT_EQ(userData->unitList.at(n - 1).unitId, held->rowUnit->unitId);
}

TEST_F(UnitRowsTest, ATouchAwayFromEveryHandlePicksUpNoRow) {
  openTab(0);
  // The face is on the row but off its handle, so this shows that only the handle picks a row up.
  engine::testing::touchBegan(centreOf(row(1)->faceSprite));
  EXPECT_EQ(list->heldRow, nullptr);
  engine::testing::touchEnded(centreOf(row(1)->faceSprite));
}

TEST_F(UnitRowsTest, ANinthUnitCannotJoinButAJoinedUnitCanLeave) {
  while (userData->unitList.size() < 9) userData->unitList.push_back(userData->getNewUnitDataInfo(1, 0, "extra"));
  // All stored units claim to have joined, but the board admits only eight, which leaves a unit on
  // the bench for the toggle to refuse.
  for (UnitDataInfo& record : userData->unitList) record.isJoined = true;
  openTab(0);
  ASSERT_EQ(screen->board->getJoinedUnitCount(), 8);
  TapMenuObj* benched = nullptr;
  for (TapMenuObj* r : list->menuObjList.raw()) {
    if (r->rowUnit && !r->rowUnit->isJoined) benched = r;
  }
  ASSERT_NE(benched, nullptr);
  EXPECT_EQ(benched->joinToggle->getSelectedIndex(), 0u);
  benched->joinToggle->activate();
  // Activating a toggle would normally move it on to its next choice. Index 0 here means that the
  // refusal also put the display back to not joined.
  EXPECT_EQ(benched->joinToggle->getSelectedIndex(), 0u);
  EXPECT_FALSE(benched->rowUnit->isJoined);

  TapMenuObj* joined = row(0);
  ASSERT_TRUE(joined->rowUnit->isJoined);
  joined->joinToggle->activate();
  EXPECT_FALSE(joined->rowUnit->isJoined);
  // A unit that leaves is parked far below the field.
  EXPECT_FLOAT_EQ(joined->rowUnit->getPositionY(), -10000);
  // With one of the eight gone there is room again, so the same toggle that was refused above now
  // goes through.
  benched->joinToggle->activate();
  EXPECT_TRUE(benched->rowUnit->isJoined);
}

// The row and the unit's face card both react to pendingLevelUps. The one that clears it depends
// on isJoined: the row clears it for a benched unit, and leaves it to the card for a joined one.
TEST_F(UnitRowsTest, InAStageBattleABenchedUnitsLevelUpShowsOnceOnItsRow) {
  openTab(0);
  TapMenuObj* r = row(1);
  Unit* unit = r->rowUnit;
  unit->isJoined = false;  // no face card shows it or clears the count
  unit->pendingLevelUps = 10;
  r->updateHpInfo();
  EXPECT_GT(r->rowGlow->getNumberOfRunningActions(), 0);
  EXPECT_EQ(unit->pendingLevelUps, 0);
  // A joined unit's count is left for its card.
  TapMenuObj* joined = row(0);
  ASSERT_TRUE(joined->rowUnit->isJoined);
  joined->rowUnit->pendingLevelUps = 1;
  joined->updateHpInfo();
  EXPECT_EQ(joined->rowUnit->pendingLevelUps, 1);
  EXPECT_GT(joined->rowGlow->getNumberOfRunningActions(), 0);
}

TEST_F(UnitRowsTest, OutsideTheStageBattleAPendingLevelUpIsClearedWithoutAnEffect) {
  screen = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(screen, nullptr);
  // The row is fetched through the newly opened screen, as openTab is not used here.
  TapMenuObj* r = screen->tabView.tabLists[0]->menuObjList.at(0);
  r->rowUnit->pendingLevelUps = 3;
  r->updateHpInfo();
  EXPECT_EQ(r->rowUnit->pendingLevelUps, 0);
  EXPECT_EQ(r->rowGlow->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace menus_test
