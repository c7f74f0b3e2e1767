// Plays the game headless from its launch and fails when the code asks for a sheet, frame or image
// that neither the assets nor the generated placeholder art provide. As screens land, this run
// reaches further and holds their art too; screens the launch does not reach yet are built on their
// own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "frontend/LoadingScene.h"
#include "frontend/StateMapLayer.h"
#include "frontend/TitleScene.h"
#include "frontend/WorldMapBlur.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

namespace {

class AssetCoverageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The player state the run starts asks for the server time; nothing here answers.
    http_.install();
    DataManager::destroyInstance();
    UserData::releaseInstance();
    saved_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
    engine::clearMissingAssets();
  }
  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(saved_);
    http_.uninstall();
    EngineTest::TearDown();
  }
  std::vector<std::string> saved_;
  engine::testing::TestHttpTransport http_;
};

std::string missingList() {
  std::string missing;
  for (const auto& what : engine::missingAssets()) missing += what + "\n";
  return missing;
}

// The main screen on the running scene, or null.
BattleScene* mainScreen() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running || running->getChildrenCount() != 1) return nullptr;
  return dynamic_cast<BattleScene*>(running->getChildren().front());
}

// From the launch through the title's start and the loading scene to the main screen's stage battle,
// its four tabs, and from there to its world map.
TEST_F(AssetCoverageTest, EveryAssetTheLaunchAsksForExists) {
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  tick(5.f);
  engine::Scene* running = director()->getRunningScene();
  ASSERT_EQ(running->getChildrenCount(), 1u);
  auto* title = dynamic_cast<TitleScene*>(running->getChildren().front());
  ASSERT_NE(title, nullptr);
  title->menuStartCallback(nullptr);
  tick(3.f);
  BattleScene* battle = mainScreen();
  ASSERT_NE(battle, nullptr);
  ASSERT_EQ(battle->sceneMode, BattleScene::kModeStageBattle);
  tick(5.f);
  for (int tab = 0; tab < BattleScene::kTabCount; ++tab) {
    battle->showTapMenuContents(true, tab);
    frames(1);
    battle->showTapMenuContents(false, 0);
  }
  battle->pop_gotoWorldMapCallback(nullptr);
  tick(3.f);
  BattleScene* map = mainScreen();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->sceneMode, BattleScene::kModeWorldMap);
  EXPECT_NE(map->worldMap, nullptr);
  EXPECT_TRUE(missingList().empty()) << missingList();
}

// The loading scene's arena face and the world map with every state, the dungeon and each state map.
TEST_F(AssetCoverageTest, EveryAssetTheFrontEndsMapsAndArenaFaceAskForExists) {
  DataManager::getInstance()->designSize = director()->getWinSize();
  UserData* user = UserData::getInstance();
  for (int state = 1; state <= 14; ++state) {
    const auto waves = StateMapTables::getStageCountByState(state);
    for (size_t i = 0; i + 1 < waves.size(); ++i) {
      user->stageClearWaves[static_cast<size_t>(user->getMapStageIndex(state, static_cast<int>(i) + 1))] = waves[i];
    }
  }
  user->stageClearWaves[84] = 100;

  DataManager::getInstance()->BattleType = LoadingScene::ARENA_BATTLE_TYPE;
  user->countryCode = "us";
  director()->replaceScene(LoadingScene::createScene());
  frames(1);

  engine::Scene* maps = engine::Scene::create();
  auto* map = engine::create<WorldMapLayer>();
  ASSERT_NE(map, nullptr);
  maps->addChild(map);
  auto* blur = engine::create<WorldMapBlur>();
  ASSERT_NE(blur, nullptr);
  maps->addChild(blur);
  for (int state = 1; state <= 14; ++state) {
    auto* stateMap = engine::create<StateMapLayer>();
    ASSERT_NE(stateMap, nullptr);
    maps->addChild(stateMap);
    stateMap->reloadLayer(state);
  }
  director()->replaceScene(maps);
  tick(1.f);
  EXPECT_TRUE(missingList().empty()) << missingList();
}

// --- the shop's dialogs ---
// The reward box dialog of each level, the free-box notice, the exchange with each currency and the
// arena's notices with each league badge.
TEST_F(AssetCoverageTest, EveryAssetTheShopsAndArenasDialogsAskForExists) {
  DataManager::getInstance()->designSize = director()->getWinSize();
  UserData::getInstance();
  engine::Scene* dialogs = engine::Scene::create();
  std::vector<PopupLayer*> built;
  for (int level = 0; level < 3; ++level) built.push_back(PopupLayer::showOpenBoxPop(level, nullptr, nullptr));
  built.push_back(PopupLayer::showAddBoxCountPop(2, nullptr));
  for (int currency = 0; currency < 3; ++currency) {
    built.push_back(PopupLayer::showExchangePop(currency, "m", 10, nullptr, nullptr));
  }
  built.push_back(PopupLayer::showArenaNotice("m", nullptr));
  for (int league = 0; league < 5; ++league) built.push_back(PopupLayer::showArenaChangeLeague(league, "m", nullptr));
  for (PopupLayer* dialog : built) {
    ASSERT_NE(dialog, nullptr);
    dialogs->addChild(dialog);
  }
  director()->replaceScene(dialogs);
  tick(1.f);
  EXPECT_TRUE(missingList().empty()) << missingList();
}

}  // namespace
