/*
 * Checks how a nine-slice sprite cuts its image into a grid of three by three and stretches it to
 * a given size. A sprite is made from a sheet frame, a frame name or an image file, then resized,
 * and its slices are read back as pairs of a destination in node space and a source in the
 * texture. Slices run row by row from the bottom left, so 0 is the bottom left corner, 4 the
 * centre and 8 the top right corner. Destinations count y upwards while texture sources count it
 * downwards, so the expected numbers of the two run in opposite directions. Drawing is checked
 * through recorded quads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects_fixture.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/SheetHelpers.h"

using namespace engine;

namespace {

class Scale9Test : public effects_test::EffectsTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the files and caches used below depend on its setup.
    EffectsTest::SetUp();
    writePng("ui/sheet.png", 64, 64);
    writePng("ui/bar.png", 12, 9);
    texture = TextureCache::getInstance()->addImage("ui/sheet.png");
    // A 30 x 30 image at (2, 4) of the sheet.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(2, 4, 30, 30)), "panel.png");
  }
  // Collects the destinations in slice order, so a whole layout can be compared at once.
  static std::vector<Rect> dests(const Scale9Sprite* s) {
    std::vector<Rect> out;
    for (const Scale9Sprite::Slice& slice : s->getSlices()) out.push_back(slice.dest);
    return out;
  }
  static std::vector<Rect> sources(const Scale9Sprite* s) {
    std::vector<Rect> out;
    for (const Scale9Sprite::Slice& slice : s->getSlices()) out.push_back(slice.source);
    return out;
  }
  Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(Scale9Test, WithoutInsetsTheCapsAreTheOuterThirds) {
  Scale9Sprite* s = Scale9Sprite::create("panel.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(30, 30)) << "the image's size until one is set";
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The insets are the rectangle of the centre slice, not four margins: a 30 pixel side gives a
  // cap of 10, a centre of 10 and another cap of 10.
  EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
  s->setPreferredSize({100, 50});
  EXPECT_EQ(s->getContentSize(), Size(100, 50));
  // The caps keep their 10 pixels and the centre takes what is left: 100 - 20 = 80 across and 50 -
  // 20 = 30 up.
  const std::vector<Rect> expectedDests = {
      {0, 0, 10, 10},  {10, 0, 80, 10},  {90, 0, 10, 10},   // bottom row
      {0, 10, 10, 30}, {10, 10, 80, 30}, {90, 10, 10, 30},  // middle
      {0, 40, 10, 10}, {10, 40, 80, 10}, {90, 40, 10, 10},  // top
  };
  EXPECT_EQ(dests(s), expectedDests);
  // The bottom row shows the image's last ten rows: texture y runs down from the frame's origin.
  const std::vector<Rect> expectedSources = {
      {2, 24, 10, 10}, {12, 24, 10, 10}, {22, 24, 10, 10},
      {2, 14, 10, 10}, {12, 14, 10, 10}, {22, 14, 10, 10},
      {2, 4, 10, 10},  {12, 4, 10, 10},  {22, 4, 10, 10},
  };
  // The sources stay 10 x 10 whatever the sprite's size, since resizing changes only the
  // destinations.
  EXPECT_EQ(sources(s), expectedSources);
}

TEST_F(Scale9Test, InsetsSetTheCapsFromTheImagesTopLeft) {
  // Left cap 4, centre 20, right cap 6; top cap 6, centre 10, bottom cap 14.
  Scale9Sprite* s = Scale9Sprite::create("panel.png", Rect(4, 6, 20, 10));
  // The centre becomes 50 - 4 - 6 = 40 wide and 60 - 14 - 6 = 40 high.
  s->setContentSize({50, 60});
  const Scale9Sprite::Slices& slices = s->getSlices();
  EXPECT_EQ(slices[0].dest, Rect(0, 0, 4, 14));
  // The bottom cap starts 30 - 14 = 16 rows down the image, and the frame itself starts at row 4,
  // which gives 20.
  EXPECT_EQ(slices[0].source, Rect(2, 20, 4, 14));
  EXPECT_EQ(slices[4].dest, Rect(4, 14, 40, 40));
  EXPECT_EQ(slices[4].source, Rect(6, 10, 20, 10));
  EXPECT_EQ(slices[8].dest, Rect(44, 54, 6, 6));
  EXPECT_EQ(slices[8].source, Rect(26, 4, 6, 6));

  // From (20, 25) only 10 columns and 5 rows of the 30 x 30 image remain, so the size of 50 x 50
  // is cut to that.
  s->setCapInsets(Rect(20, 25, 50, 50));
  EXPECT_EQ(s->getCapInsets(), Rect(20, 25, 10, 5)) << "insets past the image are cut to it";
}

TEST_F(Scale9Test, SmallerThanTheCapsTheyShrinkInProportion) {
  Scale9Sprite* s = Scale9Sprite::create("panel.png", Rect(4, 6, 20, 10));
  struct Case {
    Size size;
    float left, right, bottom, top;
  };
  // For a size of 5 x 10 the caps need 10 x 20, so both axes are halved: 4 and 6 become 2 and 3,
  // 14 and 6 become 7 and 3. Negative sizes lay out like zero.
  const Case cases[] = {
      {{5, 10}, 2.f, 3.f, 7.f, 3.f},  // caps 4 + 6 across and 14 + 6 up, in their proportion
      {{10, 20}, 4.f, 6.f, 14.f, 6.f},  // exactly the caps: no centre
      {{0, 0}, 0.f, 0.f, 0.f, 0.f},
      {{-5, -5}, 0.f, 0.f, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.width << "x" << c.size.height);
    s->setContentSize(c.size);
    const Scale9Sprite::Slices& slices = s->getSlices();
    EXPECT_FLOAT_EQ(slices[0].dest.size.width, c.left);
    // None of the cases leaves room for a centre, so the middle column and the middle row must be
    // empty, not negative.
    EXPECT_FLOAT_EQ(slices[1].dest.size.width, 0.f);
    EXPECT_FLOAT_EQ(slices[2].dest.size.width, c.right);
    // The right cap starts where the left one ends, so shrunken caps neither overlap nor leave a
    // gap.
    EXPECT_FLOAT_EQ(slices[2].dest.origin.x, c.left);
    EXPECT_FLOAT_EQ(slices[0].dest.size.height, c.bottom);
    EXPECT_FLOAT_EQ(slices[3].dest.size.height, 0.f);
    EXPECT_FLOAT_EQ(slices[6].dest.size.height, c.top);
    EXPECT_FLOAT_EQ(slices[6].dest.origin.y, c.bottom);
  }
}

TEST_F(Scale9Test, ARotatedFramesSlicesAreTurnedInTheTextureToo) {
  // A 30 x 20 image lying turned clockwise at (10, 5): 20 wide and 30 high in the texture.
  SpriteFrame* frame = SpriteFrame::create(texture, Rect(10, 5, 30, 20), true, Vec2(), Size(30, 20));
  Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(frame, Rect(3, 4, 24, 12));
  // A source's origin is a place in the texture, but its size stays in the image's orientation.
  // The 3 x 4 corner therefore covers 4 columns and 3 rows, which is why 4 is taken off the x of
  // the first check.
  const Scale9Sprite::Slices& slices = s->getSlices();
  // Image top-left (0,0)..(3,4) lies at the region's top-right corner.
  EXPECT_EQ(slices[6].source, Rect(10 + 20 - 4, 5, 3, 4));
  // Image bottom-left (0,16)..(3,20) lies at the region's top-left corner.
  EXPECT_EQ(slices[0].source, Rect(10, 5, 3, 4));
  // Image bottom-right (27,16)..(30,20) lies at the region's bottom-left corner.
  EXPECT_EQ(slices[2].source, Rect(10, 5 + 27, 3, 4));
  // The image's x runs down the texture, so the left cap of 3 moves y. Its y runs from right to
  // left, so the bottom cap of 4 moves x.
  EXPECT_EQ(slices[4].source, Rect(10 + 4, 5 + 3, 24, 12));
  effects_test::RecordingRenderer renderer;
  s->draw(renderer, AffineTransform::identity());
  ASSERT_EQ(renderer.quads.size(), 9u);
  // The flag has to reach the renderer with each slice, since the source sizes alone do not show
  // that the art is turned.
  for (const auto& q : renderer.quads) EXPECT_TRUE(q.rotated);
}

TEST_F(Scale9Test, DrawsTheSlicesWithAnAreaThroughTheNodesTransform) {
  Scale9Sprite* s = Scale9Sprite::create("panel.png");
  s->setContentSize({100, 50});
  s->setPosition(200, 100);  // anchor in the middle: it spans (150, 75) to (250, 125)
  s->setOpacity(180);
  s->setColor(Color3B(10, 20, 30));
  scene()->addChild(s);
  const auto quads = drawn(s);
  ASSERT_EQ(quads.size(), 9u);
  // Corner 0 is a quad's bottom left and corner 3 its top right. The centre slice starts one cap
  // of 10 inside the sprite, at (160, 85), and ends at (240, 115).
  EXPECT_EQ(quads[0].corners[0], Vec2(150, 75));
  EXPECT_EQ(quads[4].corners[0], Vec2(160, 85));
  EXPECT_EQ(quads[4].corners[3], Vec2(240, 115));
  EXPECT_EQ(quads[8].corners[3], Vec2(250, 125));
  for (const auto& q : quads) {
    EXPECT_EQ(q.texture, texture);
    // The node's opacity becomes the alpha, and the colour is passed on without being multiplied
    // by it.
    EXPECT_EQ(q.color, Color4B(10, 20, 30, 180));
    EXPECT_FALSE(q.rotated);
  }
  s->setContentSize({15, 50});  // no centre column
  // At a width of 15 the two caps of 10 shrink to 7.5 each. The middle column has no area and its
  // three slices are skipped, leaving 9 - 3 = 6.
  EXPECT_EQ(drawn(s).size(), 6u);
}

TEST_F(Scale9Test, CreatesFromAFrameNameOrAnImageFileOrGivesNull) {
  Scale9Sprite* fromFile = Scale9Sprite::create("ui/bar.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getContentSize(), Size(12, 9));
  // A 12 x 9 image has thirds of 4 and 3, so its top right piece starts at x = 8 in the first row.
  EXPECT_EQ(fromFile->getSlices()[8].source, Rect(8, 0, 4, 3));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Scale9Sprite::create("nothing.png"), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);

  engine::testing::registerFrame("bare.png", {9, 9});
  Scale9Sprite* bare = Scale9Sprite::create("bare.png");
  ASSERT_NE(bare, nullptr) << "a frame without art still has its geometry";
  bare->setContentSize({40, 40});
  // Caps of 9 / 3 = 3 leave 40 - 6 = 34 for the centre.
  EXPECT_EQ(bare->getSlices()[4].dest, Rect(3, 3, 34, 34));
  EXPECT_TRUE(drawn(bare).empty());
}
