// The main screen's creation by mode, the mode change that is its only way out, and its end.
#include <filesystem>

#include "battle/BattleBoard.h"
#include "engine/director/TransitionFade.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "frontend/WorldMapBlur.h"
#include "frontend/WorldMapLayer.h"
#include "model/save/FileOperation.h"
#include "model/units/Unit.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Drives the battle screen through its whole life: built from the stored mode, left for the world
// map, and destroyed when another scene takes its place. Each test sets userData, dataManager or
// the save files first, since the screen reads them while it is being built. It then opens the
// screen with openMainScreen, or with createScene where no frame may run, and checks the screen
// against the player state, the settings store and the disk.
class LifeCycleTest : public SceneTest {};

TEST_F(LifeCycleTest, TheLoadingSceneBuildsTheMainScreenForTheStoredMode) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->sceneMode, 1);
  EXPECT_EQ(userData->getBattleScene(), screen);
  ASSERT_NE(screen->board, nullptr);
  EXPECT_EQ(screen->board->battleScene, screen);
  EXPECT_EQ(screen->board->getLocalZOrder(), 1);
  EXPECT_EQ(screen->worldMap, nullptr);
  EXPECT_EQ(audio().getMusicFile(), "sound/bgm_battle.mp3");
}

TEST_F(LifeCycleTest, AStageBattleStartsWithTheFirstEightJoinedUnitsOfTheRoster) {
  while (userData->unitList.size() < 10) userData->unitList.push_back(userData->getNewUnitDataInfo(1, 0, "extra"));
  // All ten records are marked joined, so the cut after the eighth must come from the screen and
  // not from the data.
  for (UnitDataInfo& record : userData->unitList) record.isJoined = true;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  std::vector<bool> joined;
  for (int i = 0; i < 10; ++i) joined.push_back(screen->board->getUnitFromIndex(i)->isJoined);
  EXPECT_EQ(joined, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
  // The stored records keep their marks.
  for (const UnitDataInfo& record : userData->unitList) EXPECT_TRUE(record.isJoined);
}

TEST_F(LifeCycleTest, SceneModesZeroAndTwoBuildTheWorldMap) {
  for (int mode : {BattleScene::kModeWorldMapNew, BattleScene::kModeWorldMap}) {
    SCOPED_TRACE(mode);
    BattleScene* screen = openMainScreen(mode);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->worldMap, nullptr);
    EXPECT_EQ(screen->worldMap->getParent(), screen);
    EXPECT_EQ(screen->worldMap->getLocalZOrder(), 7);
    ASSERT_NE(screen->worldMapMask, nullptr);
    EXPECT_EQ(screen->worldMapMask->getLocalZOrder(), 8);
    EXPECT_EQ(screen->worldMapBlur->getLocalZOrder(), 9);
    EXPECT_FLOAT_EQ(screen->infoPanels.infoBar->getPositionX(), BattleScene::kParkedX);
    // The board is built behind the map too, but the pause, speed and record controls are not, so
    // code that runs in both modes must test those pointers before use.
    EXPECT_NE(screen->board, nullptr);
    EXPECT_EQ(screen->sideColumn.pauseToggle, nullptr);
    EXPECT_EQ(screen->sideColumn.speedToggle, nullptr);
    EXPECT_EQ(screen->sideColumn.recordButton, nullptr);
    EXPECT_EQ(audio().getMusicFile(), "sound/bgm_intro.mp3");
  }
}

TEST_F(LifeCycleTest, CreationSetsTheHalfSpeedAndEndsAnInterruptedTutorial) {
  // A tutorial not yet begun (0) stays at 0 and a finished one at 100; a step in between, such as
  // 20 or 36, is moved to 100.
  const struct {
    int stored;
    int after;
  } steps[] = {{0, 0}, {20, 100}, {36, 100}, {100, 100}};
  for (const auto& step : steps) {
    userData->tutorialStep = step.stored;
    // Put back to 1 each time round, so that 0.5 can only come from this creation.
    dataManager->battleSpeed = 1.0f;
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(userData->tutorialStep, step.after) << step.stored;
    EXPECT_FLOAT_EQ(dataManager->battleSpeed, 0.5f);
    EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("battle_speed", 0), 0.5f);
    ASSERT_NE(screen->sideColumn.speedToggle, nullptr);
    EXPECT_EQ(screen->sideColumn.speedToggle->getSelectedIndex(), 1u);
  }
}

TEST_F(LifeCycleTest, AStageBattleWritesTheTemporarySaveBeforeItsFirstFrame) {
  const std::string temporary = FileOperation::getFilePath(2);
  std::filesystem::remove(temporary);
  userData->SceneMode = BattleScene::kModeStageBattle;
  // Created directly instead of through the loading scene, so no frame has run when the file is
  // looked for.
  engine::Scene* scene = BattleScene::createScene();
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_TRUE(std::filesystem::exists(temporary));
  userData->SceneMode = BattleScene::kModeWorldMap;
  // The first half left the file behind, so it has to go before its absence can say anything about
  // the world map mode.
  std::filesystem::remove(temporary);
  BattleScene::createScene();
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(LifeCycleTest, LeavingForTheWorldMapSavesAndComesBackThroughTheLoadingScene) {
  dataManager->BattleType = 0;
  BattleScene* battle = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(battle, nullptr);
  const std::string slot = FileOperation::getFilePath(1);
  std::filesystem::remove(slot);
  // Set beforehand, so that the false found below is the work of the mode change.
  userData->resumeBattle = true;
  battle->pop_gotoWorldMapCallback(nullptr);
  EXPECT_EQ(userData->SceneMode, 2);
  EXPECT_FALSE(userData->resumeBattle);
  EXPECT_TRUE(std::filesystem::exists(slot));
  // No touch or key reaches the old screen during the fade.
  const engine::Vec2 before = battle->board->getPosition();
  dragBy(engine::Vec2(320, 500), engine::Vec2(0, 300), 5);
  engine::testing::touchEnded(engine::Vec2(320, 800));
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_EQ(battle->board->getPosition(), before);
  EXPECT_FALSE(battle->dialogs.mainPopup);
  // The scene change takes hold when a frame runs, which is why the touches above were sent first
  // and the transition is looked for after.
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
  EXPECT_NE(dynamic_cast<LoadingScene*>(director()->getTransition()->getInScene()->getChildren().front()), nullptr);

  BattleScene* map = nullptr;
  // Loading may take many frames, so the wait ends as soon as a main screen runs; the limit of 300
  // turns a stuck load into a failure instead of a hang.
  for (int i = 0; i < 300 && !map; ++i) {
    frames(1);
    map = runningScreen();
  }
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->worldMap, nullptr);
  EXPECT_EQ(userData->getBattleScene(), map);
}

TEST_F(LifeCycleTest, TheDungeonExplanationShowsOncePerInstallation) {
  userData->stageClearWaves[84] = 100;
  BattleScene* first = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->dialogs.mainPopup);
  EXPECT_EQ(first->dialogs.mainPopup.get()->getLocalZOrder(), 5000);
  // The default given is true, so a flag that was never written would fail here too.
  EXPECT_FALSE(engine::Settings::instance().getBool("lastDungeonPop", true));
  BattleScene* second = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->dialogs.mainPopup);
}

TEST_F(LifeCycleTest, TheDestroyedScreenIsForgottenByThePlayerStateAndTakesItsListeners) {
  ASSERT_NE(openMainScreen(BattleScene::kModeStageBattle), nullptr);
  // Replaced without the mode change: its fixed-priority listeners must not outlive it.
  director()->replaceScene(engine::Scene::create());
  frames(2);
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  // Counted after the swap, so a click from either input below would raise it.
  const size_t before = clicks();
  engine::testing::pressKey(BattleScene::kBackKey);
  engine::testing::tap(engine::Vec2(320, 500));
  EXPECT_EQ(clicks(), before);
}

}  // namespace
}  // namespace scene_test
