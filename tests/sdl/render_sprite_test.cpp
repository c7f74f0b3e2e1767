// Sprites drawn with their full node transform, colours, visibility and order, on both offscreen
// renderers.
#include <functional>

#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// Paints small pictures, puts them in the scene as sprites and reads single pixels of the drawn
// frame, so that a wrong turn, mirror, tint or order shows as a wrong colour at a known point. The
// parameterised tests do this on the software and the OpenGL canvas alike; one more test compares
// a whole frame with a stored picture. A scene is built first and then drawn, so a later change to
// a node needs another draw to show. Points are design points with y up, except in the letterbox
// test, which reads frame pixels with y down.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// The picture turned 90 degrees clockwise, as a packer stores a rotated frame.
Image turnedClockwise(const Image& in) {
  // Width and height change places: a 20 x 10 picture becomes 10 x 20.
  Image out{in.height, in.width, std::vector<uint8_t>(in.rgba.size())};
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      const uint8_t* src = in.pixel(x, y);
      // Column x becomes row x, and row y becomes column height - 1 - y. In a 20 x 10 picture the
      // top-left pixel (0, 0) lands at column 9 of row 0, the top right of the result.
      uint8_t* dst = out.rgba.data() + (static_cast<size_t>(x) * out.width + (in.height - 1 - y)) * 4;
      std::copy(src, src + 4, dst);
    }
  }
  return out;
}

class RenderSpriteTest : public SdlSceneTest, public ::testing::WithParamInterface<OffscreenCanvas::Kind> {
 protected:
  Image draw() { return renderScreen(GetParam()); }
  // A 20 x 20 sprite of the four quarters, centred on (40, 60) unless the case moves it.
  Sprite* quarterSprite() {
    Sprite* s = Sprite::createWithTexture(texture("quarters", quarters(20, 20)));
    s->setPosition(40, 60);
    return s;
  }
};

// The four colours are those expected on screen after the transform, not those of the picture.
struct QuarterCase {
  const char* name;
  std::function<void(Sprite*, Node* parent)> setup;
  Vec2 centre;  // where the sprite's middle lands
  float half;   // half its size on screen
  Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_P(RenderSpriteTest, TransformsPlaceTurnAndMirrorTheImage) {
  // With its anchor at (0, 0) the sprite's bottom-left corner stands on (40, 60), so its middle
  // lands 10 further each way, at (50, 70). A clockwise quarter turn brings the blue bottom-left
  // quarter to the top left.
  const QuarterCase cases[] = {
      {"plain", [](Sprite*, Node*) {}, {40, 60}, 10, kRed, kGreen, kBlue, kWhite},
      {"anchor", [](Sprite* s, Node*) { s->setAnchorPoint({0, 0}); }, {50, 70}, 10, kRed, kGreen, kBlue, kWhite},
      {"scale", [](Sprite* s, Node*) { s->setScale(2.f); }, {40, 60}, 20, kRed, kGreen, kBlue, kWhite},
      {"negative x scale", [](Sprite* s, Node*) { s->setScaleX(-1.f); }, {40, 60}, 10, kGreen, kRed, kWhite, kBlue},
      {"negative y scale", [](Sprite* s, Node*) { s->setScaleY(-1.f); }, {40, 60}, 10, kBlue, kWhite, kRed, kGreen},
      {"rotation clockwise", [](Sprite* s, Node*) { s->setRotation(90.f); }, {40, 60}, 10, kBlue, kRed, kWhite, kGreen},
      {"flipped x", [](Sprite* s, Node*) { s->setFlippedX(true); }, {40, 60}, 10, kGreen, kRed, kWhite, kBlue},
      {"flipped y", [](Sprite* s, Node*) { s->setFlippedY(true); }, {40, 60}, 10, kBlue, kWhite, kRed, kGreen},
      {"parent moved, scaled and turned",
       [](Sprite* s, Node* parent) {
         // The sprite sits on the parent's origin, so its middle lands on the parent's position.
         // Its half size is 10 * 1.5 = 15, and the turn of -90, anticlockwise, brings the green
         // top-right quarter to the top left.
         parent->setPosition(100, 150);
         parent->setScale(1.5f);
         parent->setRotation(-90.f);
         s->setPosition(0, 0);
       },
       {100, 150}, 15, kGreen, kWhite, kRed, kBlue},
  };
  for (const QuarterCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    Node* parent = Node::create();
    scene()->addChild(parent);
    Sprite* s = quarterSprite();
    parent->addChild(s);
    // Runs once the sprite has its default place and its parent, so that a case can override
    // either.
    c.setup(s, parent);
    const Image image = draw();
    // Half of the half size is the middle of a quarter, well away from the seams where filtering
    // mixes colours: 5 for the plain case, which reads (35, 65) for the top left.
    const float q = c.half / 2;
    EXPECT_EQ(at(image, c.centre.x - q, c.centre.y + q), c.topLeft);
    EXPECT_EQ(at(image, c.centre.x + q, c.centre.y + q), c.topRight);
    EXPECT_EQ(at(image, c.centre.x - q, c.centre.y - q), c.bottomLeft);
    EXPECT_EQ(at(image, c.centre.x + q, c.centre.y - q), c.bottomRight);
    // Two pixels past the right and bottom edges the frame must still be clear, which catches a
    // sprite drawn too large.
    EXPECT_EQ(at(image, c.centre.x + c.half + 2, c.centre.y), kBlack);
    EXPECT_EQ(at(image, c.centre.x, c.centre.y - c.half - 2), kBlack);
  }
}

TEST_P(RenderSpriteTest, RotatedFrameShowsTheImageUpright) {
  const Image upright = quarters(20, 10);
  Texture2D* tex = texture("turned", turnedClockwise(upright));
  // The region is given in its upright size, 20 x 10, though the texture holds it as 10 x 20; the
  // true marks it as turned.
  Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(tex, Rect(0, 0, 20, 10), true, Vec2(), Size(20, 10)));
  s->setPosition(40, 60);
  scene()->addChild(s);
  ASSERT_EQ(s->getContentSize(), Size(20, 10));
  const Image image = draw();
  // The sprite covers x 30 to 50 and y 55 to 65, so these points lie on either side of both seams.
  EXPECT_EQ(at(image, 35, 62), kRed);
  EXPECT_EQ(at(image, 45, 62), kGreen);
  EXPECT_EQ(at(image, 35, 57), kBlue);
  EXPECT_EQ(at(image, 45, 57), kWhite);
}

TEST_P(RenderSpriteTest, TintAndOpacityColourTheVertices) {
  scene()->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
  Sprite* s = Sprite::createWithTexture(texture("white", solid(8, 8, kWhite)));
  s->setPosition(40, 60);
  s->setColor(Color3B(255, 128, 0));
  s->setOpacity(128);
  scene()->addChild(s);
  const Color4B c = at(draw(), 40, 60);
  // Opacity 128 is about 0.502: red 255 * 0.502 = 128, green 128 * 0.502 = 64, and the blue layer
  // shows through as 200 * 0.498 = 100. The tolerance leaves room for rounding.
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_NEAR(c.g, 64, 2);
  EXPECT_NEAR(c.b, 100, 2);
}

TEST_P(RenderSpriteTest, OrderAndVisibilityFollowTheTree) {
  Sprite* under = Sprite::createWithTexture(texture("red", solid(20, 20, kRed)));
  Sprite* over = Sprite::createWithTexture(texture("green", solid(20, 20, kGreen)));
  under->setPosition(40, 60);
  over->setPosition(50, 60);
  // Added first but with the higher order, so that drawing in order of adding would put red on top
  // and fail. The two overlap from x 40 to 50, where 45 is read.
  scene()->addChild(over, 1);
  scene()->addChild(under, 0);
  Node* hidden = Node::create();
  hidden->setVisible(false);
  Sprite* inHidden = Sprite::createWithTexture(texture("blue", solid(20, 20, kBlue)));
  inHidden->setPosition(120, 60);
  // The sprite itself stays visible; its parent alone must hide it.
  hidden->addChild(inHidden);
  scene()->addChild(hidden);

  Image image = draw();
  EXPECT_EQ(at(image, 45, 60), kGreen);
  EXPECT_EQ(at(image, 120, 60), kBlack);

  over->setLocalZOrder(-1);
  image = draw();
  EXPECT_EQ(at(image, 45, 60), kRed);
}

TEST_P(RenderSpriteTest, ShowAllLetterboxesTheDesignArea) {
  // The height fits at a scale of 1, so the 160 wide design is centred in 320 with bars of 80
  // pixels on both sides.
  useView(Size(320, 240));  // twice as wide as the design's shape: bars left and right
  scene()->addChild(LayerColor::create(Color4B(0, 255, 0, 255), W, H));
  Sprite* s = Sprite::createWithTexture(texture("red", solid(10, 10, kRed)));
  s->setAnchorPoint({0, 0});
  s->setPosition(0, 0);
  scene()->addChild(s);
  const Image image = draw();
  ASSERT_EQ(image.width, 320);
  // Reads frame pixels directly, since at() knows nothing of the 80 pixel bar on the left.
  auto px = [&](int x, int y) { const uint8_t* p = image.pixel(x, y); return Color4B(p[0], p[1], p[2], p[3]); };
  EXPECT_EQ(px(70, 120), kBlack);   // left bar
  EXPECT_EQ(px(250, 120), kBlack);  // right bar
  EXPECT_EQ(px(100, 120), kGreen);
  EXPECT_EQ(px(85, 235), kRed);     // the design's bottom-left corner
}

using RenderSpriteGoldenTest = SdlSceneTest;

TEST_F(RenderSpriteGoldenTest, GoldenSpritesWithTransforms) {
  scene()->addChild(LayerColor::create(Color4B(50, 50, 70, 255)));
  Texture2D* tex = texture("quarters", quarters(32, 32));
  struct Placed {
    Vec2 at;
    float scaleX, scaleY, rotation;
    Color3B tint;
    uint8_t opacity;
  };
  // A negative scale mirrors as well as sizes: -1.5 in y turns the 32 pixel picture upside down
  // and makes it 48 high.
  const Placed placed[] = {
      {{30, 200}, 1, 1, 0, Color3B::WHITE, 255},   {{80, 200}, -1, 1, 0, Color3B::WHITE, 255},
      {{130, 200}, 1, -1.5f, 0, Color3B::WHITE, 255}, {{30, 140}, 1, 1, 45, Color3B::WHITE, 255},
      {{80, 140}, 0.5f, 1.5f, -30, Color3B::WHITE, 255}, {{130, 140}, 1, 1, 0, Color3B(255, 128, 0), 160},
  };
  for (const Placed& p : placed) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(p.at);
    s->setScale(p.scaleX, p.scaleY);
    s->setRotation(p.rotation);
    s->setColor(p.tint);
    s->setOpacity(p.opacity);
    scene()->addChild(s);
  }
  // A turned and scaled parent carries its children with it.
  Node* parent = Node::create();
  parent->setPosition(80, 60);
  parent->setRotation(20);
  parent->setScale(0.75f);
  for (int i = -1; i <= 1; ++i) {
    Sprite* s = Sprite::createWithTexture(tex);
    // Steps of 50 in the parent's space are 37.5 on screen after its scale of 0.75, along a line
    // turned by 20 degrees.
    s->setPosition(float(i) * 50, 0);
    s->setAnchorPoint({0, 0});
    parent->addChild(s, -i);
  }
  scene()->addChild(parent);
  EXPECT_TRUE(matchesGolden(renderScreen(), golden("sprites_transforms")));
}

INSTANTIATE_TEST_SUITE_P(Renderers, RenderSpriteTest,
                         ::testing::Values(OffscreenCanvas::Kind::Software, OffscreenCanvas::Kind::OpenGL),
                         [](const auto& info) {
                           // Names the runs by renderer instead of by index; GoogleTest accepts
                           // only letters, digits and underscores here, and the names must differ.
                           return info.param == OffscreenCanvas::Kind::Software ? "Software" : "OpenGL";
                         });

}  // namespace
}  // namespace engine::testing
