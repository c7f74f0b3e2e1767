#pragma once
// What the game's test fixtures share, per test: the game's own art (bundled, then generated) on the
// search path behind the test's asset directory, with no missing frame remembered from an earlier
// test; a new data manager; no player state yet (the first UserData::getInstance() makes a new
// game's); and the test HTTP transport installed, as a new player state asks for the server time and
// nothing answers unless a test does. A fixture over it sets its fields after GameTest::SetUp() and
// undoes its own part before GameTest::TearDown(), which drops both singletons.
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace game_test {

class GameTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http.install();
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assetDir(), KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
    engine::clearMissingAssets();
    DataManager::destroyInstance();
    UserData::releaseInstance();
    dataManager = DataManager::getInstance();
  }

  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(savedPaths_);
    http.uninstall();
    EngineTest::TearDown();
  }

  engine::testing::TestHttpTransport http;
  DataManager* dataManager = nullptr;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace game_test
