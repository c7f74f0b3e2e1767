// Every unit, tower, mine and item built against the art the game ships: nothing they load is missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "engine/sheets/MissingAssets.h"
#include "model/display/NodeParts.h"
#include "unit_test_support.h"

namespace {

// Points the file search at the real art and empties the engine's list of missing assets, both of
// which are shared state outliving a single test.
class UnitNodeArtTest : public model_test::UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    // The old paths must be read before they are replaced, or TearDown would have nothing to
    // restore.
    saved_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
    engine::clearMissingAssets();
  }
  void TearDown() override {
    engine::Files::instance().setSearchPaths(saved_);
    UnitTest::TearDown();
  }

  // One name per line, so a failed comparison with the empty string prints exactly what could not
  // be found.
  static std::string missing() {
    std::string list;
    for (const auto& what : engine::missingAssets()) list += what + "\n";
    return list;
  }

 private:
  std::vector<std::string> saved_;
};

// Covers ids 1 to 25, 31, 32 and 51 to 90: 67 classes, each built as a fighter on both sides and
// once as a preview.
TEST_F(UnitNodeArtTest, EveryClassAsFighterAndPreview) {
  std::vector<int> classes;
  for (int c = 1; c <= 25; ++c) classes.push_back(c);
  for (int c : {31, 32}) classes.push_back(c);
  for (int c = 51; c <= 90; ++c) classes.push_back(c);
  for (int classId : classes) {
    for (int side : {1, 2}) {
      auto unit = engine::create<Unit>(classId, side, 10001, engine::Vec2(), 1, false);
      ASSERT_TRUE(unit && unit->bodySprite) << classId;
      EXPECT_TRUE(unit->shadowSprite && unit->hpBarSprite && unit->hpBarBackSprite && unit->iceSprite) << classId;
      // A new fighter has no such label, so it is asked for here to bring whatever it loads into
      // the check.
      unit->addDeathcallLabel();
    }
    auto preview = engine::create<Unit>(classId, 1, 10001, engine::Vec2(), 1, true);
    ASSERT_TRUE(preview && preview->bodySprite) << classId;
  }
  // The list gathers over the whole loop, so one check at the end covers all the units built
  // above.
  EXPECT_EQ(missing(), "");
}

TEST_F(UnitNodeArtTest, TowersAndMines) {
  for (int side : {1, 2}) {
    engine::RefPtr<Unit> tower = createWith<Unit>(&Unit::initTowerUnit, side, engine::Vec2(), 5000.0);
    EXPECT_TRUE(tower->bodySprite && tower->statusEffectSprite && tower->towerHpLabel);
  }
  for (int classId : {93, 94}) {
    engine::RefPtr<Unit> mine = createWith<Unit>(&Unit::initResourceUnit, classId, engine::Vec2(), 500.0);
    EXPECT_TRUE(mine->bodySprite && mine->shadowSprite);
  }
  EXPECT_EQ(missing(), "");
}

TEST_F(UnitNodeArtTest, EveryItemWithEveryMark) {
  for (int type = 1; type <= 13; ++type) {
    // Over value 0 gives the index from which the items of a type are counted; adding i then steps
    // through the type.
    const int first = Item::genItemIndexByOverValue(type, 0);
    for (int i = 0; i < Item::itemTypeMaxCount(type); ++i) {
      for (int grade : {1, 10}) {
        engine::RefPtr<Item> item = createWith<Item>(&Item::initWithGenIndex, first + i, grade);
        ASSERT_TRUE(item && item->iconSprite) << first + i;
        EXPECT_TRUE(item->lockSprite && item->selectBoxSprite && item->newBadgeSprite && item->partIconSprite);
      }
    }
  }
  // The grades between 1 and 10 are built on a single item, which spares repeating them for every
  // picture.
  for (int grade = 2; grade <= 9; ++grade) createWith<Item>(&Item::initWithGenIndex, 10001, grade);
  EXPECT_EQ(missing(), "");
}

}  // namespace
