// Plays the game headless from its launch and fails when the code asks for a sheet, frame or image
// that neither the assets nor the generated placeholder art provide. As screens land, this run
// reaches further and holds their art too; screens the launch does not reach yet are built on their
// own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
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
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/BattleTypes.h"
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
    LoadingScene::installNextScreen(&BattleScene::createScene);
  }
  void TearDown() override {
    LoadingScene::installNextScreen(nullptr);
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

  DataManager::getInstance()->BattleType = kBattleArena;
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

// The unit screens: the detail panel with each of its pages, the add-unit dialog with the class card
// of every class and grade, the class change question, the release and rebirth questions with their
// effects, the skill learning and name dialogs.
TEST_F(AssetCoverageTest, EveryAssetTheUnitScreensAskForExists) {
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  tick(5.f);
  UserData* user = UserData::getInstance();
  user->tutorialStep = 100;
  user->SceneMode = BattleScene::kModeStageBattle;
  director()->replaceScene(LoadingScene::createScene());
  tick(3.f);
  BattleScene* battle = mainScreen();
  ASSERT_NE(battle, nullptr);
  battle->showTapMenuContents(true, 0);
  frames(1);
  TapMenuObj* row = battle->tabView.tabLists[0]->menuObjList.at(0);
  battle->openUnitDetail(row);
  tick(1.f);
  UnitDetailLayer* panel = battle->detailPanel;
  ASSERT_NE(panel, nullptr);
  for (engine::MenuItemSprite* tab :
       {panel->skillTabButton, panel->classTabButton, panel->recordTabButton, panel->inventoryTabButton}) {
    panel->downTapCallback(tab);
    frames(1);
  }
  Unit* unit = row->rowUnit;
  const auto dialogs = [&](PopupLayer* dialog) {
    battle->showMainPopup(dialog);
    tick(0.6f);
  };
  battle->showAddSlotUnitPop();
  tick(0.6f);
  ASSERT_TRUE(battle->dialogs.mainPopup);
  for (int c = 1; c <= 25; ++c) {
    for (int g = 0; g < 6; ++g) battle->dialogs.mainPopup.get()->addNewClassCard(c, g);
  }
  battle->removePop();
  dialogs(PopupLayer::showClassChangePop(unit->classId, 0, 6, 5, 25600, nullptr, nullptr));
  for (int kind : {1, 2}) {
    dialogs(PopupLayer::showDiscahrgeUnitPop(kind, unit->classId, 100, nullptr, nullptr));
    if (kind == 1) battle->dialogs.mainPopup.get()->disappearUnit();
    if (kind == 2) battle->dialogs.mainPopup.get()->rebirthUnit();
    tick(1.f);
  }
  dialogs(PopupLayer::showLearnSkillPop(71001, nullptr, nullptr, nullptr));
  dialogs(PopupLayer::showEditNamePop("name", nullptr, nullptr, true));
  battle->removePop();
  tick(1.f);
  EXPECT_TRUE(missingList().empty()) << missingList();
}

// Every sound file the code names is there after the build: a real one under assets/ or the placeholder
// the build synthesised. A name with a number in it ("se_hitEffect%d.wav") needs its first one.
TEST_F(AssetCoverageTest, EverySoundTheCodeNamesExists) {
  const std::regex name(R"(sound/[A-Za-z0-9_%]+\.(wav|mp3))");
  std::set<std::string> named;
  for (const char* folder : {"src", "engine", "host"}) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::string(KESTOR_SOURCE_DIR) + "/" + folder)) {
      const std::string extension = file.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) named.insert(it->str());
    }
  }
  ASSERT_GE(named.size(), 40u);
  std::string missing;
  for (std::string sound : named) {
    if (const size_t at = sound.find("%d"); at != std::string::npos) sound.replace(at, 2, "1");
    if (engine::Files::instance().fullPathForFilename(sound).empty()) missing += sound + "\n";
  }
  EXPECT_TRUE(missing.empty()) << missing;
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
