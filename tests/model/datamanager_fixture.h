/*
 * Gives each test an empty asset folder and no DataManager, so that the first call to dm() creates
 * the instance from whatever writeAsset has put there by then. A test that changes the files later
 * has to destroy the instance or parse again. The search paths and LC_ALL belong to the whole
 * process, so they are saved in SetUp and put back in TearDown.
 */
#pragma once
// A fresh DataManager per test, built from the fixture's settings and master data in a temporary
// asset folder, with the device language chosen by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudio.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"
#include "model/data/DataManager.h"

class DataManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataManager::destroyInstance();
    previousSearchPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assets_.path()});
    // Copied into a string, because the pointer from getenv may not survive the setenv that
    // follows. An unset variable stays empty here and is unset again in TearDown.
    if (const char* lcAll = std::getenv("LC_ALL")) previousLcAll_ = lcAll;
    setDeviceLocale("en_US.UTF-8");
  }

  void TearDown() override {
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(previousSearchPaths_);
    if (previousLcAll_) {
      setenv("LC_ALL", previousLcAll_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    EngineTest::TearDown();
  }

  // LC_ALL wins over the other locale variables.
  static void setDeviceLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

  void writeAsset(const std::string& name, const std::string& content) {
    const std::string path = assets_.file(name);
    // An output stream does not create folders, and asset names such as "data/stageData.json"
    // contain one.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  static DataManager& dm() { return *DataManager::getInstance(); }
  static engine::Settings& settings() { return engine::Settings::instance(); }

 private:
  engine::testing::TempDir assets_;
  std::vector<std::string> previousSearchPaths_;
  std::optional<std::string> previousLcAll_;
};
