#pragma once
// Units and items with their look, without art: every frame they ask for is registered by name, and
// the asset folder holds only the ice overlay image.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/Files.h"
#include "engine/sheets/Animation.h"
#include "engine/testing/SheetHelpers.h"
#include "engine/testing/TempDir.h"
#include "model/display/FrameNames.h"
#include "unit_test_support.h"

namespace model_test {

class UnitNodeTest : public UnitTest {
 protected:
  static constexpr int kOwnId = 10001;

  void SetUp() override {
    UnitTest::SetUp();
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assets_.path()});
    registerBattleUi();
  }
  void TearDown() override {
    engine::Files::instance().setSearchPaths(savedPaths_);
    UnitTest::TearDown();
  }

  // Every state and skill frame of a class sheet, its preview frames and its face.
  static void registerUnitArt(const std::string& key) {
    const engine::Size size(80, 80);
    for (const char* tag : {"idl", "mov", "att", "die", "dmg", "thr", "cha", "skl0", "skl1"}) {
      for (int n = 1; n <= 40; ++n) {
        engine::testing::registerFrame(formatName("unit_%s_%s_%02d.png", key.c_str(), tag, n), size);
      }
    }
    for (int n = 9; n <= 16; ++n) {
      engine::testing::registerFrame(formatName("simple_unit_%s_idl_%02d.png", key.c_str(), n), size);
    }
    engine::testing::registerFrame(formatName("simple_unit_%s_std_09.png", key.c_str()), size);
    engine::testing::registerFrame(formatName("face_%s.png", key.c_str()), engine::Size(64, 64));
  }

  // The item icons and their marks.
  static void registerItemArt() {
    const std::pair<const char*, int> pictures[] = {{"item_head", 17}, {"item_body", 20}, {"item_weapon", 111}, {"item_acc", 55}};
    for (const auto& [prefix, count] : pictures) {
      for (int n = 1; n <= count; ++n) engine::testing::registerFrame(formatName("%s%03d.png", prefix, n), engine::Size(64, 64));
    }
    engine::testing::registerFrames({"item_pack.png", "item_shadow.png", "item_lock.png", "selectItemBox.png", "newSpr.png",
                                     "type_head.png", "type_body.png", "type_weapon.png", "type_acc.png"},
                                    engine::Size(32, 32));
    for (int g = 2; g <= 10; ++g) engine::testing::registerFrame(formatName("grade_%d.png", g), engine::Size(28, 18));
  }

  // The ice overlay is an image file, not a frame.
  void addIceImage() {
    std::filesystem::create_directories(assets_.file("effect"));
    std::filesystem::copy_file(KESTOR_SOURCE_DIR "/tests/engine/fixtures/sheets/sheet.png",
                               assets_.file("effect/iced.png"));
  }

  static engine::RefPtr<Unit> fighter(int classId, int side = 1, bool simple = false) {
    registerUnitArt(keyOf(classId));
    return engine::create<Unit>(classId, side, kOwnId, engine::Vec2(300, 400), 1, simple);
  }

  // The frame names of an animation, in order.
  static std::vector<std::string> frameNames(const engine::Animation* animation) {
    std::vector<std::string> names;
    if (animation) {
      for (const engine::SpriteFrame* frame : animation->getFrames()) names.push_back(frame->getName());
    }
    return names;
  }

  // "<prefix>NN.png" for the numbers first to last.
  static std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(formatName("%s%02d.png", prefix.c_str(), n));
    return names;
  }

  static void drain() { engine::AutoreleasePool::instance().drain(); }

  // The sheet key of a class as its unit takes it from the class table.
  static std::string keyOf(int classId) {
    auto unit = engine::create<Unit>();
    unit->classId = classId;
    unit->setClassAttribute();
    return unit->unitKey;
  }

 private:
  static void registerBattleUi() {
    engine::testing::registerFrames({"shadowSpr.png"}, engine::Size(48, 16));
    engine::testing::registerFrames({"hpBar.png", "hpBar_r.png", "hpBar_back.png"}, engine::Size(20, 4));
    engine::testing::registerFrames({"towerSpr.png"}, engine::Size(128, 224));
    engine::testing::registerFrames({"gaugeBar2_blue.png", "gaugeBar2_blue_bg.png"}, engine::Size(80, 8));
    engine::testing::registerFrames({"mine_orb.png", "mine_crystal.png"}, engine::Size(64, 64));
    for (int n = 1; n <= 48; ++n) {
      engine::testing::registerFrame(formatName("cube_%02d.png", n), engine::Size(48, 48));
      engine::testing::registerFrame(formatName("cube_blue_%02d.png", n), engine::Size(48, 48));
    }
    for (int c = 1; c <= 5; ++c) {
      for (int n = 1; n <= 16; ++n) engine::testing::registerFrame(formatName("condition%d_%02d.png", c, n), engine::Size(40, 40));
    }
  }

  engine::testing::TempDir assets_;
  std::vector<std::string> savedPaths_;
};

}  // namespace model_test
