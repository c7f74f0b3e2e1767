// The master data a run starts on: the bundled files carry a game; a table that lacks the row of a
// reachable wave does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/MasterDataCheck.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"
#include "model/data/DataManager.h"

namespace {

// The DataManager singleton and the engine's file search paths both outlive a test, so each case
// starts with no manager built and hands back the paths it found.
class MasterDataCheckTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataManager::destroyInstance();
    saved_ = engine::Files::instance().getSearchPaths();
  }
  void TearDown() override {
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(saved_);
    EngineTest::TearDown();
  }
  std::vector<std::string> saved_;
};

TEST_F(MasterDataCheckTest, TheBundledMasterDataCarriesEveryReachableWave) {
  // The path has to be set before getInstance(), because the tables are looked up through it when
  // the manager is built.
  engine::Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets"});
  EXPECT_EQ(masterDataProblem(*DataManager::getInstance()), "");
}

TEST_F(MasterDataCheckTest, AWaveWithoutItsRowIsNamed) {
  // The bundled tables, less the rows of a world-map wave and of a dungeon floor.
  const std::string source = engine::testing::readFile(KESTOR_SOURCE_DIR "/assets/data/stageData.json");
  engine::testing::TempDir assets;
  std::filesystem::create_directories(assets.file("data"));
  // The string table is copied unchanged, which leaves stageData.json as the one table that
  // differs from the bundled set.
  std::filesystem::copy_file(KESTOR_SOURCE_DIR "/assets/data/localString.json", assets.file("data/localString.json"));
  engine::Files::instance().setSearchPaths({assets.path()});
  for (const char* dropped : {"7_03_004", "15_01_100"}) {
    SCOPED_TRACE(dropped);
    engine::json::Document table;
    ASSERT_TRUE(engine::json::parse(source, table));
    std::string kept = "[";
    for (const auto& row : table.GetArray()) {
      // The optional string is dereferenced without a check, so the bundled table must hold a text
      // stageKey in every row.
      if (*engine::json::asString(engine::json::member(row, "stageKey")) == dropped) continue;
      // The opening bracket alone gives a size of 1, so the first kept row gets no comma before
      // it. Rows are rebuilt with their key and two fixed values, which is all the check is given
      // to work with.
      kept += (kept.size() > 1 ? "," : "") + std::string("{\"stageKey\":") +
              engine::json::quote(*engine::json::asString(engine::json::member(row, "stageKey"))) +
              ",\"monsterIndex1\":51,\"enemyCount\":8}";
    }
    // The temporary stream closes at the end of the statement, so the table is on disk before it
    // is read. The second round overwrites the file, leaving one key missing at a time.
    std::ofstream(assets.file("data/stageData.json")) << kept << "]";
    // Without this the second round would be answered from the tables loaded in the first.
    DataManager::destroyInstance();
    EXPECT_EQ(masterDataProblem(*DataManager::getInstance()),
              std::string("data/stageData.json: no row for stage key ") + dropped);
  }
}

}  // namespace
