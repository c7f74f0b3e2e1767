/*
 * Checks how image sizes are read from PNG headers and how the texture cache shares, refuses and
 * drops textures. The size reader is tried on whole, cut and altered copies of one fixture image,
 * written to the scratch folder. The last test needs no fixture: it counts the release calls of a
 * backend handle.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/PngHeader.h"
#include "engine/sheets/TextureCache.h"
#include "sheets_fixture.h"

using namespace engine;
using sheets_test::kFixtures;
using sheets_test::SheetsTest;

namespace {
TextureCache* textures() { return TextureCache::getInstance(); }
}  // namespace

TEST_F(SheetsTest, PngSizeComesFromTheHeaderOnly) {
  EXPECT_EQ(readPngSize(kFixtures + "/sheet.png")->width, 32);
  EXPECT_EQ(readPngSize(kFixtures + "/sheet.png")->height, 16);
  // The header alone is enough: the pixel data after it is never read.
  const std::string whole = Files::instance().getStringFromFile("sheet.png");
  // The first 24 bytes are the 8-byte signature, the chunk's length and type at 4 bytes each, then
  // width and height at 4 bytes each.
  const std::string headerOnly = writeScratch("header_only.png", whole.substr(0, 24));
  ASSERT_TRUE(readPngSize(headerOnly));
  EXPECT_EQ(readPngSize(headerOnly)->width, 32);

  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_FALSE(readPngSize(writeScratch("short.png", whole.substr(0, 20))));
  EXPECT_FALSE(readPngSize(kFixtures + "/notpng.png"));
  EXPECT_FALSE(readPngSize(kFixtures + "/no_such.png"));
  std::string zeroWidth = whole.substr(0, 24);
  // Bytes 16 to 19 hold the width; a size of zero is refused even though the header is complete.
  zeroWidth.replace(16, 4, std::string(4, '\0'));
  EXPECT_FALSE(readPngSize(writeScratch("zero.png", zeroWidth)));
}

TEST_F(SheetsTest, TextureCacheSharesTexturesAndRefusesMissingOrNonPngImages) {
  Texture2D* texture = textures()->addImage("sheet.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getContentSize(), Size(32, 16));
  EXPECT_EQ(textures()->addImage("sheet.png"), texture);
  // The same file by another name is the same texture.
  EXPECT_EQ(textures()->addImage(kFixtures + "/../sheets/sheet.png"), texture);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(textures()->addImage("no_such.png"), nullptr);
  EXPECT_EQ(textures()->addImage("notpng.png"), nullptr);
  EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 2);
}

TEST_F(SheetsTest, RemoveUnusedTexturesKeepsTheOnesInUse) {
  RefPtr<Texture2D> held = textures()->addImage("sheet.png");
  textures()->addImage("format0.png");
  // Draining the pool first lets go of references still waiting there, which would otherwise count
  // as use and keep format0.png in the cache.
  AutoreleasePool::instance().drain();
  textures()->removeUnusedTextures();
  EXPECT_EQ(textures()->getTextureForKey("sheet.png"), held.get());
  EXPECT_EQ(textures()->getTextureForKey("format0.png"), nullptr);
}

TEST_F(SheetsTest, TexturesRecordTheDefaultPixelFormatTheyWereMadeWith) {
  // The default is shared by all textures made later, so it is put back for the tests that follow.
  const auto saved = Texture2D::getDefaultAlphaPixelFormat();
  Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
  EXPECT_EQ(textures()->addImage("sheet.png")->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
  Texture2D::setDefaultAlphaPixelFormat(saved);
}

TEST(BackendHandle, ReleasesWhatItHoldsWhenReplacedResetOrDestroyed) {
  static int released;
  // A static keeps its value between runs in one process, so a repeated test must start again from
  // zero.
  released = 0;
  const BackendHandle::Release count = [](void*) { ++released; };
  int a = 0, b = 0;
  {
    BackendHandle handle;
    handle.set(&a, count);
    handle.set(&b, count);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(handle.get(), &b);
    handle.reset();
    EXPECT_EQ(released, 2);
    // Held again after the reset, so that leaving the scope has something to release and brings
    // the count to 3.
    handle.set(&a, count);
  }
  EXPECT_EQ(released, 3);
}
