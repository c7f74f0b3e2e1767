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
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Screenshot.h"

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

// SDL's software renderer, which draws the golden pictures, cuts texture coordinates to whole
// texels, and where an edge lands depends on the image's size: on this sheet's one tall image
// (104 x 583) the top of row 9's frames, row 351, lands on 350, and the left edge of the second
// column, 53, on 52. Each frame on its page must come out as it does there, pixel for pixel, drawn
// magnified, whether the sheet is cut into bands of rows or also across.
TEST_F(ArtInEngine, FramesOnPagesDrawAsOnTheTallSheetInTheSoftwareRenderer) {
  const std::string manifest = R"({"font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "sheetWidth": 104,
    "padding": 2, PAGES "sheets": [{"plist": "ui/rows.plist", "frames": [{"name": "f{nn}.png", "numbers": [1, 30],
    "size": [51, 37], "look": {"shape": "rect", "fill": "#3070e0", "outline": "#ffe040"}}]}]})";
  engine::testing::useView("art", engine::Size(160, 240), engine::Size(160, 240));
  // Every frame of the sheet drawn 2.5 times its size, one picture each.
  auto draw = [&](const std::string& pages, size_t* pageCount) {
    std::string text = manifest;
    text.replace(text.find("PAGES"), 5, pages);
    testing::TempDir dir;
    const Plan plan = readManifest(text, dir.path());
    *pageCount = plan.sheets.at(0).pages.size();
    generate(plan, dir.path());
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Files::instance().setSearchPaths({dir.path()});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/rows.plist");
    auto canvas = engine::OffscreenCanvas::create(160, 240, engine::OffscreenCanvas::Kind::Software);
    std::vector<engine::Image> pictures;
    for (int n = 1; n <= 30; ++n) {
      const std::string name = std::string("f") + (n < 10 ? "0" : "") + std::to_string(n) + ".png";
      engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(name);
      EXPECT_NE(frame, nullptr) << name;
      if (!frame) continue;
      frame->setPosition(80, 120);
      frame->setScale(2.5f);
      scene()->addChild(frame);
      canvas->renderer().drawFrame(*director());
      pictures.push_back(canvas->readPixels());
      frame->removeFromParent();
    }
    return pictures;
  };
  size_t tallPages = 0;
  const std::vector<engine::Image> tall = draw("", &tallPages);
  EXPECT_EQ(tallPages, 1u);
  struct Case {
    const char* pages;
    size_t count;
  };
  for (const Case& c : {Case{R"("pageHeight": 120,)", 5}, Case{R"("pageHeight": 120, "pageWidth": 60,)", 10}}) {
    SCOPED_TRACE(c.pages);
    size_t count = 0;
    const std::vector<engine::Image> paged = draw(c.pages, &count);
    EXPECT_EQ(count, c.count);
    ASSERT_EQ(tall.size(), paged.size());
    for (size_t i = 0; i < tall.size(); ++i) EXPECT_TRUE(tall[i].rgba == paged[i].rgba) << "frame " << i + 1;
  }
}

}  // namespace
}  // namespace artgen
