// Plays the game headless from its launch and fails when the code asks for a sheet, frame or image
// that neither the assets nor the generated placeholder art provide. As screens land, this run
// reaches further and holds their art too.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "engine/io/Files.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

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

TEST_F(AssetCoverageTest, EveryAssetTheLaunchAsksForExists) {
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  tick(5.f);
  std::string missing;
  for (const auto& what : engine::missingAssets()) missing += what + "\n";
  EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
