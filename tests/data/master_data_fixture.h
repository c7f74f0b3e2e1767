#pragma once
// A DataManager that has read the repository's own master data (assets/data/), as the game does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/testing/EngineTest.h"
#include "model/data/DataManager.h"

class MasterDataTest : public engine::testing::EngineTest {
 protected:
  static constexpr const char* kAssets = KESTOR_SOURCE_DIR "/assets";

  void SetUp() override {
    EngineTest::SetUp();
    previousSearchPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({kAssets});
    DataManager::destroyInstance();
  }

  void TearDown() override {
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(previousSearchPaths_);
    EngineTest::TearDown();
  }

  static DataManager& dm() { return *DataManager::getInstance(); }

  static std::string assetText(const std::string& name) {
    return engine::Files::instance().getStringFromFile(std::string(kAssets) + "/" + name);
  }

 private:
  std::vector<std::string> previousSearchPaths_;
};

// Problems found while walking a table, reported together: a broken table shows its first few
// faults and how many there are, not thousands of lines.
class Faults {
 public:
  void add(std::string fault) { faults_.push_back(std::move(fault)); }
  bool empty() const { return faults_.empty(); }
  std::string report() const {
    std::string text = std::to_string(faults_.size()) + " fault(s):";
    for (size_t i = 0; i < faults_.size() && i < kShown; ++i) text += "\n  " + faults_[i];
    return text;
  }

 private:
  static constexpr size_t kShown = 20;
  std::vector<std::string> faults_;
};
