#pragma once
// Shared by the sheet and label tests: the fixture folder on the search path, a scratch folder
// of the test's own, and stderr capture for the one-line warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "engine/testing/EngineTest.h"

namespace sheets_test {

inline const std::string kFixtures = std::string(KESTOR_SOURCE_DIR) + "/tests/engine/fixtures/sheets";

class SheetsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "kestor-sheets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({kFixtures, scratch_});
  }
  void TearDown() override {
    engine::Files::instance().setSearchPaths(savedPaths_);
    std::filesystem::remove_all(scratch_);
    EngineTest::TearDown();
  }
  // Writes a file into the scratch folder (also on the search path) and returns its full path.
  std::string writeScratch(const std::string& name, const std::string& content) const {
    const auto path = std::filesystem::path(scratch_) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  // The number of lines in captured text.
  static int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
  }

  std::string scratch_;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace sheets_test
