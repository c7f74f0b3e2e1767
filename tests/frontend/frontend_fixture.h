#pragma once
// The engine fixture with the data manager built from its settings and a temporary asset folder,
// where tests put tiny stand-ins for the pictures and sounds a scene loads.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudio.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

class FrontEndTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The player state a scene starts asks for the server time; nothing here answers.
    http_.install();
    DataManager::destroyInstance();
    UserData::releaseInstance();
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assets_.path()});
  }
  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    engine::Files::instance().setSearchPaths(savedPaths_);
    http_.uninstall();
    EngineTest::TearDown();
  }

  // A PNG header is all a headless texture reads.
  void writeImage(const std::string& name, uint32_t width, uint32_t height) {
    std::string png = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    }
    writeFile(name, png);
  }
  void writeFile(const std::string& name, const std::string& content = "sound") {
    const std::string path = assets_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  // The game's own assets and the generated placeholder art, after the test's own files, so that
  // layouts and hit areas have the sizes the game draws.
  void useGameArt() {
    engine::Files::instance().setSearchPaths({assets_.path(), KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
  }

  // A screen of that design size, as the launch picks it: the view and the data manager agree.
  void useDesign(float width, float height) {
    engine::testing::useView("test", engine::Size(width, height), engine::Size(width, height));
    dm().designSize = engine::Size(width, height);
  }

  static DataManager& dm() { return *DataManager::getInstance(); }
  static UserData& ud() { return *UserData::getInstance(); }

 private:
  engine::testing::TempDir assets_;
  std::vector<std::string> savedPaths_;
  engine::testing::TestHttpTransport http_;
};
