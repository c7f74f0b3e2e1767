// Quads that are opaque wherever they are sampled are drawn without blending on GL: the same pixels
// as blended, down to the edges that filtering reaches.
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

class RenderOpaqueTest : public SdlSceneTest {
 protected:
  Sprite* add(Texture2D* tex, const Rect& region, float x, float y) {
    Sprite* s = Sprite::createWithTexture(tex, region);
    s->setPosition(x, y);
    scene()->addChild(s);
    return s;
  }
};

TEST_F(RenderOpaqueTest, UnblendedOpaqueQuadsDrawWhatBlendedOnesDraw) {
  scene()->addChild(LayerColor::create(Color4B(200, 100, 50, 255)));  // opaque colour: unblended
  Texture2D* whole = texture("quarters", quarters(16, 16));
  // A sheet: opaque quarters on the left, transparent on the right, which filtering can reach.
  Image sheet = solid(32, 16, Color4B(0, 0, 0, 0));
  const Image q = quarters(16, 16);
  for (int y = 0; y < 16; ++y)
    std::copy_n(q.rgba.begin() + y * 16 * 4, 16 * 4, sheet.rgba.begin() + y * 32 * 4);
  Texture2D* packed = texture("sheet", sheet);
  const Rect left(0, 0, 16, 16);

  add(whole, Rect(0, 0, 16, 16), 40, 40);                        // a pixel per texel: unblended
  add(whole, Rect(0, 0, 16, 16), 80.5f, 40.5f);                  // between pixels, edges clamped: unblended
  add(whole, Rect(0, 0, 16, 16), 120, 50)->setScale(2.5f);       // magnified: unblended
  add(whole, Rect(0, 0, 16, 16), 40, 120)->setRotation(30.f);    // turned: unblended
  add(packed, left, 80, 120);                                    // a pixel per texel: unblended
  add(packed, left, 120.75f, 120.75f);                           // put on whole pixels: unblended
  add(packed, left, 120.75f, 160.75f)->setScale(1.01f);          // reaches the clear texels: blended
  add(packed, left, 40.25f, 200)->setScale(1.5f);                // magnified, reaches them: blended
  add(whole, Rect(0, 0, 16, 16), 80, 200)->setOpacity(200);      // see-through: blended

  auto blended = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL, SdlRenderer::Options{true, true, true, false});
  auto unblended = OffscreenCanvas::create(int(W), int(H), Kind::OpenGL);
  ASSERT_EQ(unblended->kind(), Kind::OpenGL);
  blended->renderer().drawFrame(*director());
  unblended->renderer().drawFrame(*director());
  EXPECT_EQ(blended->renderer().batch().unblendedQuads(), 0);
  EXPECT_EQ(unblended->renderer().batch().unblendedQuads(), 7);
  const Image a = blended->readPixels(), b = unblended->readPixels();
  const ImageDifference d = compareImages(a, b, 0);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
}

}  // namespace
}  // namespace engine::testing
