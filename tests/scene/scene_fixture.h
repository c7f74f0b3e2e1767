#pragma once
// The main screen's test fixture: a fresh data manager with the bundled master data and a new game's
// player state per test, the bundled and generated art on the search path, both random engines
// seeded, the recorded audio and the test HTTP transport. openMainScreen() goes the player's way:
// the stored SceneMode and BattleType, then the loading scene, which builds the main screen after its
// 1.5 s and fades to it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BattleExits.h"
#include "battle/BattleExitServices.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/director/TransitionFade.h"
#include "engine/testing/InputHelpers.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"
#include "frontend/LoadingScene.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "../common/game_test.h"

namespace scene_test {

class SceneTest : public game_test::GameTest {
 protected:
  static constexpr uint32_t SEED = 5;

  void SetUp() override {
    GameTest::SetUp();
    dataManager->designSize = engine::Size(640, 1136);
    userData = UserData::getInstance();
    // Stand-ins for the sounds the screen plays, so that the recorded audio lists them.
    for (const char* sound : {"sound/bgm_battle.mp3", "sound/bgm_intro.mp3", "sound/se_click1.wav"}) {
      const std::string path = assetDir() + "/" + sound;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path) << "sound";
    }
    engine::Random::seed(SEED);
    engine::CRandom::srand(SEED);
    BattleExitServices::install(&BattleExits::instance());
    LoadingScene::installNextScreen(&BattleScene::createScene);
  }

  void TearDown() override {
    // Every main screen goes before the player state it points at: a fade under way ends first.
    for (int i = 0; i < 300 && director()->isInTransition(); ++i) frames(1);
    director()->replaceScene(engine::Scene::create());
    frames(1);
    BattleExitServices::install(nullptr);
    LoadingScene::installNextScreen(nullptr);
    GameTest::TearDown();
  }

  // Stores the mode and battle type, shows the loading scene and runs until the main screen it
  // builds is the running scene; null when none came.
  BattleScene* openMainScreen(int sceneMode, int battleType = 0) {
    userData->SceneMode = sceneMode;
    dataManager->BattleType = battleType;
    director()->replaceScene(LoadingScene::createScene());
    frames(1);
    for (int i = 0; i < 200 && !runningScreen(); ++i) frames(1);
    return runningScreen();
  }

  // The main screen of the running scene (none during a fade).
  BattleScene* runningScreen() const {
    if (director()->isInTransition()) return nullptr;
    engine::Scene* running = director()->getRunningScene();
    if (!running || running->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<BattleScene*>(running->getChildren().front());
  }

  // The world point at the centre of a node.
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }

  // A single-finger drag from a point by a distance, in `steps` moves, without the release.
  static void dragBy(engine::Vec2 from, engine::Vec2 by, int steps) {
    engine::testing::touchBegan(from);
    for (int i = 1; i <= steps; ++i) engine::testing::touchMoved(from + by * (static_cast<float>(i) / steps));
  }

  // The path of the golden picture of that name.
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/scene/golden/" + name + ".png";
  }

  // How many times the click played.
  size_t clicks() const {
    size_t n = 0;
    for (const std::string& file : audio().playedEffects()) n += file == BattleScene::kClickSound;
    return n;
  }

  UserData* userData = nullptr;
};

}  // namespace scene_test
