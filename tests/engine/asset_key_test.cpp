// Asset keys: one key per file however it is named, found on disk once per name until the search
// paths change; a missing name is looked for again each time.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sheets/AssetKey.h"
#include "sheets_fixture.h"

using namespace engine;

namespace {

using AssetKeyTest = sheets_test::SheetsTest;

TEST_F(AssetKeyTest, OneFileHasOneKeyAndAMissingNameNone) {
  const std::string full = writeScratch("art/key.png", "x");
  const std::string key = std::filesystem::path(full).lexically_normal().string();
  for (const std::string& name : {std::string("art/key.png"), std::string("art/./key.png"), std::string("art//key.png"), full}) {
    EXPECT_EQ(assetKey(name), key) << name;
  }
  EXPECT_EQ(assetKey("art/none.png"), "");
}

TEST_F(AssetKeyTest, AFileThatAppearsIsFoundAndNewSearchPathsAreLookedThrough) {
  EXPECT_EQ(assetKey("late.png"), "");
  const std::string late = writeScratch("late.png", "x");
  EXPECT_EQ(assetKey("late.png"), std::filesystem::path(late).lexically_normal().string());

  // A folder put in front that holds the same name takes over once the paths change.
  const std::string front = scratch_ + "/front";
  writeScratch("front/late.png", "y");
  Files::instance().addSearchPath(front, true);
  EXPECT_EQ(assetKey("late.png"), std::filesystem::path(front + "/late.png").lexically_normal().string());
}

}  // namespace
