// The engine reads what the generator writes: every frame of a generated sheet resolves by name with
// the planned place and size, and textures have the planned pixel size; the same holds for the art
// the build drew from the repository's manifest.
#include <gtest/gtest.h>

#include <vector>

#include "FixtureManifest.h"
#include "TempDir.h"
#include "artgen/Generator.h"
#include "artgen/Manifest.h"
#include "engine/io/Files.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"

namespace artgen {
namespace {

class ArtInEngine : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedPaths_ = engine::Files::instance().getSearchPaths();
  }
  void TearDown() override {
    engine::Files::instance().setSearchPaths(savedPaths_);
    EngineTest::TearDown();
  }
  // Draws the fixture manifest and puts it on the asset search path.
  void generateFixture() {
    plan_ = readManifest(testing::kManifest, dir_.path());
    generate(plan_, dir_.path());
    engine::Files::instance().setSearchPaths({dir_.path()});
  }
  void expectSheetsLoad() const;

  testing::TempDir dir_;
  Plan plan_;
  std::vector<std::string> savedPaths_;
};

void ArtInEngine::expectSheetsLoad() const {
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (const auto& sheet : plan_.sheets) {
    cache->addSpriteFramesWithFile(sheet.plistPath);
    ASSERT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet.plistPath)) << sheet.plistPath;
    for (size_t i = 0; i < sheet.frameNames.size(); ++i) {
      const auto [page, tile] = sheet.frameTile(i);
      const Rect& r = tile->rect;
      engine::SpriteFrame* frame = cache->getSpriteFrameByName(sheet.frameNames[i]);
      ASSERT_NE(frame, nullptr) << sheet.frameNames[i];
      ASSERT_NE(frame->getTexture(), nullptr) << sheet.frameNames[i];
      // Each frame on its own page's image.
      EXPECT_EQ(frame->getTexture()->getPath().substr(frame->getTexture()->getPath().size() - sheet.pages[page].path.size()),
                sheet.pages[page].path) << sheet.frameNames[i];
      EXPECT_EQ(frame->getTexture()->getPixelsWide(), sheet.pages[page].width);
      EXPECT_EQ(frame->getTexture()->getPixelsHigh(), sheet.pages[page].height);
      EXPECT_EQ(frame->getRect().origin.x, static_cast<float>(r.x)) << sheet.frameNames[i];
      EXPECT_EQ(frame->getRect().origin.y, static_cast<float>(r.y)) << sheet.frameNames[i];
      EXPECT_EQ(frame->getRect().size.width, static_cast<float>(r.w)) << sheet.frameNames[i];
      EXPECT_EQ(frame->getRect().size.height, static_cast<float>(r.h)) << sheet.frameNames[i];
      EXPECT_FALSE(frame->isRotated());
      // A frame cut from a larger picture has that picture's size, its centre where it lies in it.
      const Placement& place = sheet.placements[i];
      const float sourceW = static_cast<float>(place.cut ? place.sourceW : r.w);
      const float sourceH = static_cast<float>(place.cut ? place.sourceH : r.h);
      EXPECT_EQ(frame->getOffset().x, place.cut ? place.x + r.w / 2.f - sourceW / 2 : 0.f) << sheet.frameNames[i];
      EXPECT_EQ(frame->getOffset().y, place.cut ? place.y + r.h / 2.f - sourceH / 2 : 0.f) << sheet.frameNames[i];
      EXPECT_EQ(frame->getOriginalSize().width, sourceW);
      EXPECT_EQ(frame->getOriginalSize().height, sourceH);
    }
  }
}

TEST_F(ArtInEngine, SheetFramesLoadWithTheirPlannedRects) {
  generateFixture();
  expectSheetsLoad();
  // A unit's body sprite takes the size of its frame.
  engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("unit_soldier_idl_09.png");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getContentSize().width, 80.f);
}

TEST_F(ArtInEngine, ImagesLoadAtTheirPlannedSize) {
  generateFixture();
  engine::Sprite* logo = engine::Sprite::create("ui/logo.png");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getContentSize().width, 120.f);
  EXPECT_EQ(logo->getContentSize().height, 60.f);
}

// The build's own art, as the game will find it: every sheet, frame and image of the manifest.
TEST_F(ArtInEngine, TheBuildsArtLoadsAsTheManifestPlans) {
  plan_ = loadManifest(KESTOR_ART_MANIFEST);
  engine::Files::instance().setSearchPaths({KESTOR_GENERATED_ASSETS});
  expectSheetsLoad();
  for (const auto& image : plan_.images) {
    engine::Sprite* sprite = engine::Sprite::create(image.path);
    ASSERT_NE(sprite, nullptr) << image.path;
    EXPECT_EQ(sprite->getContentSize().width, static_cast<float>(image.width)) << image.path;
    EXPECT_EQ(sprite->getContentSize().height, static_cast<float>(image.height)) << image.path;
  }
  // A state part of the world map is the whole map's size and draws its piece where it lies on it.
  engine::Sprite* part = engine::Sprite::createWithSpriteFrameName("mapPart_01.png");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getContentSize(), engine::Size(1600, 1800));
  const engine::Rect drawn = part->getImageRect();
  EXPECT_EQ(drawn.size, engine::Size(240, 200));
  // State 1's button stands at (611 - 132, 511 + 116) of the map.
  EXPECT_EQ(drawn.origin, engine::Vec2(479 - 120, 627 - 100));
}

}  // namespace
}  // namespace artgen
