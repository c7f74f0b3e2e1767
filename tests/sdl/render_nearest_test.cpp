// Upright quads drawn at their texels' size are put on whole pixels and sampled nearest on GL: the
// pixels smooth sampling draws for the same quad on the nearest whole pixels, at a fraction of what a
// software rasteriser pays for smooth sampling.
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

constexpr const char* kFont = "fonts/TrebuchetMSBoldItalic.ttf";

class RenderNearestTest : public SdlSceneTest {};

TEST_F(RenderNearestTest, QuadsAtTheirTexelSizeDrawWhatSmoothSamplingDrawsOnWholePixels) {
  struct Case {
    const char* name;
    Vec2 at;       // where the quad stands
    Vec2 onGrid;   // where it stands on whole pixels
    float scale;
    float rotation;
    bool flipped;
    bool nearest;
  };
  // Sprites are 16 x 16 and anchored at their centre, so whole positions are on the grid.
  const Case cases[] = {
      {"on whole pixels", {40, 40}, {40, 40}, 1.f, 0.f, false, true},
      {"a quarter pixel off", {80.25f, 40.25f}, {80, 40}, 1.f, 0.f, false, true},
      {"three quarters off", {120.75f, 40.7f}, {121, 41}, 1.f, 0.f, false, true},
      // Pixel centres on the quad's edges: it goes half a pixel right and up.
      {"half a pixel off", {80.5f, 150.5f}, {81, 150}, 1.f, 0.f, false, true},
      {"flipped, off the grid", {40.3f, 90.6f}, {40, 91}, 1.f, 0.f, true, true},
      {"turned a half", {80.2f, 90.2f}, {80, 90}, 1.f, 180.f, false, true},
      {"magnified", {120.25f, 90.25f}, {120.25f, 90.25f}, 1.5f, 0.f, false, false},
      {"turned", {40.25f, 150.25f}, {40.25f, 150.25f}, 1.f, 30.f, false, false},
  };
  Texture2D* picture = texture("quarters", quarters(16, 16));
  const auto build = [&](bool placedOnGrid) {
    scene()->removeAllChildren();
    scene()->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
    for (const Case& c : cases) {
      Sprite* s = Sprite::createWithTexture(picture);
      s->setPosition(placedOnGrid ? c.onGrid : c.at);
      s->setScale(c.scale);
      s->setRotation(c.rotation);
      s->setFlippedX(c.flipped);
      s->setOpacity(200);
      scene()->addChild(s);
    }
    // Anchored at its corner, so that whole positions put the text on the grid.
    Label* text = Label::createWithTTF("Aa 123", kFont, 14.f);
    text->setAnchorPoint({0, 0});
    text->setPosition(placedOnGrid ? Vec2(80, 200) : Vec2(80.3f, 200.3f));
    scene()->addChild(text);
  };
  auto ruled = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL);
  SdlRenderer::Options smoothOnly;
  smoothOnly.nearestAtTexelSize = false;
  auto smooth = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL, smoothOnly);
  ASSERT_EQ(ruled->kind(), Kind::OpenGL);
  build(false);
  ruled->renderer().drawFrame(*director());
  const Image nearest = ruled->readPixels();
  build(true);
  smooth->renderer().drawFrame(*director());
  const Image expected = smooth->readPixels();

  long asked = 1;  // the label
  for (const Case& c : cases) asked += c.nearest ? 1 : 0;
  EXPECT_EQ(ruled->renderer().batch().nearestQuads(), asked);
  EXPECT_EQ(smooth->renderer().batch().nearestQuads(), 0);
  const ImageDifference d = compareImages(nearest, expected, 0);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
}

// One texture drawn smoothly and nearest in turn within a frame: each draw keeps its own sampling.
TEST_F(RenderNearestTest, OneTextureSampledBothWaysInAFrameKeepsEachDrawsSampling) {
  Texture2D* picture = texture("quarters", quarters(16, 16));
  const auto add = [&](Vec2 at, float scale) {
    Sprite* s = Sprite::createWithTexture(picture);
    s->setPosition(at);
    s->setScale(scale);
    scene()->addChild(s);
  };
  scene()->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
  add({40, 40}, 3.f);
  add({100, 40}, 1.f);
  add({40, 120}, 3.f);
  add({100, 120}, 1.f);
  const Image both = renderScreen(Kind::OpenGL);
  SdlRenderer::Options smoothOnly;
  smoothOnly.nearestAtTexelSize = false;
  const Image smooth = renderScreen(Kind::OpenGL, smoothOnly);
  // On whole pixels the two samplings agree: any difference is a magnified quad sampled nearest.
  const ImageDifference d = compareImages(both, smooth, 0);
  EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
}

// SDL's own rasteriser, which draws the golden pictures, keeps smooth sampling.
TEST_F(RenderNearestTest, TheSoftwareRasteriserKeepsItsSampling) {
  Sprite* s = Sprite::createWithTexture(texture("quarters", quarters(16, 16)));
  s->setPosition(80.25f, 40.25f);
  scene()->addChild(s);
  auto canvas = OffscreenCanvas::create(int(W), int(H), Kind::Software);
  canvas->renderer().drawFrame(*director());
  EXPECT_EQ(canvas->renderer().batch().nearestQuads(), 0);
}

}  // namespace
}  // namespace engine::testing
