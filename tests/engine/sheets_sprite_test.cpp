/*
 * Checks what a sprite hands to the renderer: corners, texture rectangle, colour and blend. A
 * recording renderer takes the backend's place, so the expectations compare plain numbers and need
 * no pixels. Several tests start from one trimmed, rotated frame placed at (100, 100), and their
 * expected corners all follow from that same box. Creation and frame changes are also tried with
 * unknown names and null arguments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/SheetHelpers.h"
#include "sheets_fixture.h"

using namespace engine;
using sheets_test::SheetsTest;

namespace {

// Keeps what the sprite asks the backend to draw.
class RecordingRenderer : public Renderer {
 public:
  // For an unflipped sprite the corners run lower left, lower right, upper left, upper right. The
  // texture is a bare pointer, so a record is good only while the texture lives.
  struct Quad {
    Texture2D* texture;
    Rect texRect;
    bool rotated;
    Vec2 corners[4];
    Color4B color;
    BlendFunc blend;
  };
  void drawTexturedQuad(Texture2D* texture, const Rect& texRect, bool rotated, const Vec2 corners[4],
                        const Color4B& color, const BlendFunc& blend) override {
    // An array parameter is really a pointer, so the corners are copied one by one into the
    // record's own array.
    quads.push_back({texture, texRect, rotated, {corners[0], corners[1], corners[2], corners[3]}, color, blend});
  }
  // Colour quads are dropped, so the size of quads speaks for textured ones only.
  void drawColorQuad(const Vec2[4], const Color4B&, const BlendFunc&) override {}
  std::vector<Quad> quads;
};

class SpriteTest : public SheetsTest {
 protected:
  // The trimmed frame of the fixtures: 10x12 image, offset (1,-2), untrimmed 16x20.
  Sprite* trimmedSprite() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("format2.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("f2_a.png");
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    return sprite;
  }
  // Draws into a fresh recorder, so the result shows the sprite's state at this call and nothing
  // from earlier draws. The world transform puts the corners in scene coordinates. If nothing was
  // drawn, the expectation fails and an empty Quad comes back instead of an index into an empty
  // vector.
  RecordingRenderer::Quad drawn(Sprite* sprite) {
    RecordingRenderer renderer;
    sprite->draw(renderer, sprite->getNodeToWorldTransform());
    EXPECT_EQ(renderer.quads.size(), 1u);
    return renderer.quads.empty() ? RecordingRenderer::Quad{} : renderer.quads[0];
  }
};

}  // namespace

TEST_F(SpriteTest, CreatorsReturnNullForWhatIsMissing) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Sprite::createWithSpriteFrameName("no_frame.png"), nullptr);
  EXPECT_EQ(Sprite::create("no_image.png"), nullptr);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(Sprite::createWithTexture(nullptr, Rect(0, 0, 4, 4)), nullptr);
}

TEST_F(SpriteTest, ContentSizeIsTheUntrimmedSizeOrTheImageOrTheRect) {
  Sprite* fromFrame = trimmedSprite();
  EXPECT_EQ(fromFrame->getContentSize(), Size(16, 20));
  EXPECT_EQ(fromFrame->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(fromFrame->getSpriteFrameName(), "f2_a.png");

  Sprite* fromImage = Sprite::create("sheet.png");
  ASSERT_NE(fromImage, nullptr);
  EXPECT_EQ(fromImage->getContentSize(), Size(32, 16));

  Sprite* cell = Sprite::createWithTexture(TextureCache::getInstance()->addImage("sheet.png"), Rect(8, 0, 8, 16));
  EXPECT_EQ(cell->getContentSize(), Size(8, 16));
  // Changing the rectangle resizes the sprite too: the 8x16 cell becomes 4x4.
  cell->setTextureRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(cell->getContentSize(), Size(4, 4));
  EXPECT_EQ(drawn(cell).texRect, Rect(0, 0, 4, 4));

  Sprite* empty = Sprite::create();
  EXPECT_EQ(empty->getContentSize(), Size());
  RecordingRenderer renderer;
  empty->draw(renderer, AffineTransform::identity());
  EXPECT_TRUE(renderer.quads.empty());
}

TEST_F(SpriteTest, DrawsTheTrimmedImageAtItsOffsetWithItsTextureRect) {
  Sprite* sprite = trimmedSprite();
  // Lower-left of the 16x20 box at (92, 90); the image sits (16-10)/2+1 = 4 right, (20-12)/2-2 = 2 up.
  EXPECT_EQ(sprite->getImageRect(), Rect(4, 2, 10, 12));
  const auto quad = drawn(sprite);
  EXPECT_EQ(quad.corners[0], Vec2(96, 92));
  EXPECT_EQ(quad.corners[1], Vec2(106, 92));
  EXPECT_EQ(quad.corners[2], Vec2(96, 104));
  EXPECT_EQ(quad.corners[3], Vec2(106, 104));
  // The rectangle keeps the upright 10x12 size even though the frame is rotated; the turn travels
  // only in the flag.
  EXPECT_EQ(quad.texRect, Rect(2, 4, 10, 12));
  EXPECT_TRUE(quad.rotated);
  EXPECT_EQ(quad.texture, TextureCache::getInstance()->getTextureForKey("sheet.png"));
}

TEST_F(SpriteTest, FlipsMirrorTheOffsetAndTheImage) {
  Sprite* sprite = trimmedSprite();
  sprite->setFlippedX(true);
  // The offset mirrors: 3 - 1 = 2 from the left; the image's left edge is drawn on the right.
  EXPECT_EQ(sprite->getImageRect(), Rect(2, 2, 10, 12));
  auto quad = drawn(sprite);
  // The image now spans x from 92 + 2 = 94 to 104, and corner 0, normally the left one, takes the
  // right edge.
  EXPECT_EQ(quad.corners[0], Vec2(104, 92));
  EXPECT_EQ(quad.corners[1], Vec2(94, 92));

  sprite->setFlippedX(false);
  sprite->setFlippedY(true);
  // The vertical offset mirrors as 20 - 12 - 2 = 6, so the image spans y from 96 to 108 and corner
  // 0 takes the top.
  EXPECT_EQ(sprite->getImageRect(), Rect(4, 6, 10, 12));
  quad = drawn(sprite);
  EXPECT_EQ(quad.corners[0], Vec2(96, 108));
  EXPECT_EQ(quad.corners[2], Vec2(96, 96));
}

TEST_F(SpriteTest, VertexColourIsTheDisplayedColourAndOpacityAndTheBlendIsPassedOn) {
  Sprite* sprite = trimmedSprite();
  EXPECT_EQ(drawn(sprite).blend, BlendFunc::NORMAL);
  EXPECT_EQ(drawn(sprite).color, Color4B::WHITE);
  sprite->setColor(Color3B::RED);
  sprite->setOpacity(128);
  sprite->setBlendFunc(BlendFunc::ADDITIVE);
  // Opacity goes into alpha alone: red stays 255 at opacity 128, so the colour is not
  // premultiplied.
  EXPECT_EQ(drawn(sprite).color, Color4B(255, 0, 0, 128));
  EXPECT_EQ(drawn(sprite).blend, BlendFunc::ADDITIVE);
  const BlendFunc custom{BlendFactor::OneMinusDstAlpha, BlendFactor::SrcAlpha};
  sprite->setBlendFunc(custom);
  EXPECT_EQ(drawn(sprite).blend, custom);
}

TEST_F(SpriteTest, SetSpriteFrameFollowsTheFrameAndIgnoresWhatIsMissing) {
  engine::testing::registerFrame("big.png", Size(50, 60));
  Sprite* sprite = trimmedSprite();
  sprite->setSpriteFrame("big.png");
  EXPECT_EQ(sprite->getContentSize(), Size(50, 60));
  EXPECT_EQ(sprite->getSpriteFrameName(), "big.png");

  ::testing::internal::CaptureStderr();
  // The cast picks the overload that takes a frame; a bare nullptr could also match the one that
  // takes a name.
  sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
  sprite->setSpriteFrame("no_such_frame.png");
  // One line for the null frame and one for the unknown name; neither call changes the sprite.
  EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 2);
  EXPECT_EQ(sprite->getSpriteFrameName(), "big.png");
  EXPECT_EQ(sprite->getContentSize(), Size(50, 60));

  // A frame without art draws nothing.
  RecordingRenderer renderer;
  sprite->draw(renderer, sprite->getNodeToWorldTransform());
  EXPECT_TRUE(renderer.quads.empty());
}
