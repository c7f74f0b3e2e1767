// Where touches and the back key go: the drag threshold of the board, the pause, the blocker bands,
// the arena result's touch, and the back key's order of priority.
#include "battle/BattleBoard.h"
#include "battle/BattleStates.h"
#include "engine/director/TransitionFade.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/text/Label.h"
#include "model/data/BattleTypes.h"
#include "popups/PopupLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Touches and key presses are sent through the engine's input, and the tests then read who
// reacted: the board's scroll velocity and start point, the screen's drag flag, its dialogs and
// tab view, or the pause. Most start from the stage battle opened in SetUp; the title question
// opens a world map of its own.
class RoutingTest : public SceneTest {
 protected:
  // The base fixture goes first because opening the screen relies on it. A failed assertion here
  // skips the test body, but TearDown still runs.
  void SetUp() override {
    SceneTest::SetUp();
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    board = screen->board;
    ASSERT_NE(board, nullptr);
  }
  // Some tests end with the game paused, which also pauses the director, so the pause is lifted
  // through the screen before the base fixture clears up.
  void TearDown() override {
    if (dataManager->gamePaused) screen->setGamePaused(false);
    SceneTest::TearDown();
  }

  // A dialog in the main slot that has finished sliding in.
  PopupLayer* readyDialog() {
    // The dialog is read back from its slot, where the back key looks for it. The check on isReady
    // cannot be an ASSERT, since that needs a function returning void.
    screen->showMainPopup(PopupLayer::showPopLayer("question", "no", "yes", nullptr, nullptr, true, true));
    tick(1.0f);
    EXPECT_TRUE(screen->dialogs.mainPopup.get()->isReady);
    return screen->dialogs.mainPopup.get();
  }

  BattleScene* screen = nullptr;
  BattleBoard* board = nullptr;
};

TEST_F(RoutingTest, TheBoardMovesOnlyOnceASingleFingerIsMoreThan120PointsAway) {
  // The limit itself does not count as a drag: 120 stays still, 120.1 moves.
  const struct {
    float distance;
    bool moves;
  } cases[] = {{60.f, false}, {120.f, false}, {120.1f, true}, {200.f, true}};
  for (const auto& c : cases) {
    // Clears the speed left by the previous case, which would otherwise pass for movement in this
    // one.
    board->view.scrollVelocity = 0;
    const engine::Vec2 start(320, 400);
    engine::testing::touchBegan(start);
    // Distance counts from where the finger went down, not from its last position: for 120.1 the
    // steps are 110.1 and 10, each below the limit, yet the second starts the drag.
    engine::testing::touchMoved(start + engine::Vec2(0, c.distance - 10));
    engine::testing::touchMoved(start + engine::Vec2(0, c.distance));
    EXPECT_EQ(screen->touchRoute.touchDragging, c.moves) << c.distance;
    EXPECT_EQ(board->view.scrollVelocity != 0, c.moves) << c.distance;
    engine::testing::touchEnded(start + engine::Vec2(0, c.distance));
    // Lifting the finger stores the release point as the start point, whether or not the board was
    // dragged.
    EXPECT_EQ(screen->touchRoute.touchStartPoint, start + engine::Vec2(0, c.distance));
  }
}

TEST_F(RoutingTest, TwoFingersNeverDragTheBoard) {
  board->view.scrollVelocity = 0;
  engine::testing::touchesBegan({{0, engine::Vec2(200, 400)}, {1, engine::Vec2(400, 400)}});
  // Both fingers travel 300 points, far past the limit for one, so only their number can hold the
  // board still.
  engine::testing::touchesMoved({{0, engine::Vec2(200, 700)}, {1, engine::Vec2(400, 700)}});
  EXPECT_FALSE(screen->touchRoute.touchDragging);
  EXPECT_EQ(board->view.scrollVelocity, 0);
}

TEST_F(RoutingTest, ATouchOnATouchBlockerBandNeverReachesTheBoard) {
  const float h = dataManager->designSize.height;
  // A point that no tap here uses, so finding it unchanged means the board saw nothing.
  board->view.touchStartPoint = engine::Vec2(-1, -1);
  for (const engine::Vec2 point : {engine::Vec2(320, h - 20), engine::Vec2(320, 30)}) {
    engine::testing::tap(point);
    EXPECT_EQ(board->view.touchStartPoint, engine::Vec2(-1, -1)) << point.y;
  }
  // The counter-check: between the bands a tap does arrive, so the silence above came from the
  // bands and not from a deaf board.
  engine::testing::tap(engine::Vec2(320, 500));
  EXPECT_EQ(board->view.touchStartPoint, engine::Vec2(320, 500));
}

TEST_F(RoutingTest, WhilePausedTouchesReachNobodyButTheBackKeyResumes) {
  ASSERT_NE(screen->sideColumn.pauseToggle, nullptr);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_TRUE(dataManager->gamePaused);
  EXPECT_TRUE(director()->isPaused());
  EXPECT_EQ(screen->sideColumn.pauseToggle->getSelectedIndex(), 1u);
  board->view.touchStartPoint = engine::Vec2(-1, -1);
  // The same point reaches the board in the test above when the game is running, so here only the
  // pause can stop it.
  engine::testing::tap(engine::Vec2(320, 500));
  EXPECT_EQ(board->view.touchStartPoint, engine::Vec2(-1, -1));
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(dataManager->gamePaused);
  EXPECT_FALSE(director()->isPaused());
  EXPECT_EQ(screen->sideColumn.pauseToggle->getSelectedIndex(), 0u);
}

// Four presses take off one layer each, in the order caption, dialog, tab view, pause. After each
// of the first three, a check shows that the press did not go on to a later layer or that the
// layer is gone.
TEST_F(RoutingTest, TheBackKeyClosesTheTopmostThingFirst) {
  // A waiting caption goes before anything else, so nothing is left locked under it.
  screen->showBlackBG("waiting");
  // The dialog is already able to close, so it survives the first press because of the caption and
  // not because it is still sliding.
  readyDialog();
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(screen->dialogs.blackCaption);
  EXPECT_TRUE(screen->dialogs.mainPopup);
  // A dialog closes once it is ready.
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  // The tab view.
  screen->showTapMenuContents(true, 0);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(screen->tabView.tabViewOpen);
  EXPECT_FALSE(dataManager->gamePaused);
  // Then the pause.
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_TRUE(dataManager->gamePaused);
  EXPECT_EQ(clicks(), 4u);
}

TEST_F(RoutingTest, TheBackKeyWaitsForADialogStillSlidingIn) {
  screen->showTapMenuContents(true, 0);
  screen->showMainPopup(PopupLayer::showPopLayer("question", "no", "yes", nullptr, nullptr, true, true));
  // No time has passed since the dialog was shown, which keeps it in the state this test needs.
  ASSERT_FALSE(screen->dialogs.mainPopup.get()->isReady);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_TRUE(screen->dialogs.mainPopup);
  // The press is used up by the unready dialog and does not fall through to the tab view or the
  // pause, though it still clicks once.
  EXPECT_TRUE(screen->tabView.tabViewOpen);
  EXPECT_FALSE(dataManager->gamePaused);
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(RoutingTest, OutsideABattleTheBackKeyAsksWhetherToGoBackToTheTitle) {
  // From here the checks go through map, as the fixture's screen member still refers to the battle
  // opened in SetUp.
  BattleScene* map = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(map, nullptr);
  engine::testing::pressKey(BattleScene::kBackKey);
  PopupLayer* question = map->dialogs.mainPopup.get();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getLocalZOrder(), 1000);
  EXPECT_EQ(question->messageLabel->getString(), dataManager->getLocalStringData(12607));
  tick(1.0f);
  // Its confirm leaves for the title with the player state saved and a normal stage next time.
  dataManager->BattleType = 3;
  map->pop_goToTitleCallback(nullptr);
  // The type was set to 3 just before, so a 0 here can only come from the callback.
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
}

TEST_F(RoutingTest, AfterAnArenaResultTheFirstTouchLeavesForTheLobbyUnsaved) {
  // The end of an arena battle is set by hand instead of being played out.
  board->battleState = kBattleArenaWaitTouch;
  dataManager->BattleType = kBattleArena;
  screen->showTapMenuContents(true, 0);
  // Only the start of a touch is sent: leaving does not wait for the finger to lift, and the open
  // tab view does not hold it back.
  engine::testing::touchBegan(engine::Vec2(320, 500));
  EXPECT_EQ(board->battleState, 10);
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_EQ(userData->SceneMode, BattleScene::kModeArenaLobby);
  frames(1);
  EXPECT_TRUE(director()->isInTransition());
}

}  // namespace
}  // namespace scene_test
