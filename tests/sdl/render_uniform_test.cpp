// A large upright quad of a sheet region in one colour is drawn on GL as a quad of plain colour
// inside its half-texel rim and the rim as it was: the pixels of the whole quad sampled smoothly.
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

class RenderUniformTest : public SdlSceneTest {};

TEST_F(RenderUniformTest, TheInsideOfAOneColourRegionDrawsAsPlainColourWithTheSamePixels) {
  // A 4 x 4 region in one see-through colour on a sheet that is clear around it, and a region
  // beside it with one texel of another colour.
  Image sheet = solid(12, 6, Color4B(0, 0, 0, 0));
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 11; ++x) {
      uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * 12 + x) * 4];
      p[0] = 40, p[1] = 90, p[2] = 200, p[3] = 160;
    }
  sheet.rgba[(2 * 12 + 8) * 4] = 250;
  Texture2D* packed = texture("uniform sheet", sheet);
  struct Case {
    const char* name;
    Rect region;
    Vec2 at;
    float scale;
    float rotation;
    Color3B tint;
    uint8_t opacity;
    bool plain;
  };
  const Case cases[] = {
      {"magnified 25 times, partly off the frame", Rect(1, 1, 4, 4), {40, 60}, 25.f, 0.f, Color3B::WHITE, 255, true},
      {"tinted, faded, off the grid", Rect(1, 1, 4, 4), {110.3f, 150.6f}, 22.f, 0.f, Color3B(255, 128, 0), 180, true},
      {"turned", Rect(1, 1, 4, 4), {100, 60}, 12.f, 25.f, Color3B::WHITE, 255, false},
      {"small", Rect(1, 1, 4, 4), {130, 20}, 3.f, 0.f, Color3B::WHITE, 255, false},
      {"not one colour", Rect(6, 1, 4, 4), {40, 190}, 25.f, 0.f, Color3B::WHITE, 255, false},
  };
  scene()->addChild(LayerColor::create(Color4B(200, 100, 50, 255)));
  long plain = 0;
  for (const Case& c : cases) {
    Sprite* s = Sprite::createWithTexture(packed, c.region);
    s->setPosition(c.at);
    s->setScale(c.scale);
    s->setRotation(c.rotation);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    scene()->addChild(s);
    plain += c.plain ? 1 : 0;
  }
  SdlRenderer::Options whole;
  whole.plainInsideUniform = false;
  auto asItWas = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL, whole);
  auto split = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL);
  ASSERT_EQ(split->kind(), Kind::OpenGL);
  asItWas->renderer().drawFrame(*director());
  split->renderer().drawFrame(*director());
  // Each split quad is five: its inside and the four sides of its rim.
  const long quads = asItWas->renderer().batch().quadsDrawn();
  EXPECT_EQ(split->renderer().batch().quadsDrawn(), quads + 4 * plain);
  // Plain colour and a texel times the vertex colour may round apart by one.
  const ImageDifference d = compareImages(asItWas->readPixels(), split->readPixels(), 1);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
}

}  // namespace
}  // namespace engine::testing
