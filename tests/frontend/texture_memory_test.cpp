#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/SheetHelpers.h"
#include "frontend_fixture.h"

namespace {

using TextureMemoryTest = FrontEndTest;

// The loading scene calls this before it builds the main screen.
TEST_F(TextureMemoryTest, FramesAndTexturesNothingShowsAreLetGo) {
  for (const char* image : {"shown.png", "dropped.png", "sheet.png"}) writeImage(image, 64, 64);
  auto* frameCache = engine::SpriteFrameCache::getInstance();
  auto* textures = engine::TextureCache::getInstance();
  engine::testing::registerFrames({"shown_frame.png", "idle_frame.png"}, engine::Size(8, 8));
  // A frame nothing shows keeps its texture only until the frame itself goes.
  frameCache->addSpriteFrame(engine::SpriteFrame::create(textures->addImage("sheet.png"), engine::Rect(0, 0, 8, 8)),
                         "sheet_cell.png");
  textures->addImage("dropped.png");
  engine::RefPtr<engine::Sprite> fromImage(engine::Sprite::create("shown.png"));
  engine::RefPtr<engine::Sprite> fromFrame(engine::Sprite::createWithSpriteFrameName("shown_frame.png"));
  ASSERT_TRUE(fromImage && fromFrame);
  frames(1);  // what was made this frame is let go by the autorelease pool

  dm().reflashTextureMemory();

  EXPECT_NE(frameCache->getSpriteFrameByName("shown_frame.png"), nullptr);
  EXPECT_EQ(frameCache->getSpriteFrameByName("idle_frame.png"), nullptr);
  EXPECT_EQ(frameCache->getSpriteFrameByName("sheet_cell.png"), nullptr);
  EXPECT_NE(textures->getTextureForKey("shown.png"), nullptr);
  EXPECT_EQ(textures->getTextureForKey("dropped.png"), nullptr);
  EXPECT_EQ(textures->getTextureForKey("sheet.png"), nullptr);
}

}  // namespace
