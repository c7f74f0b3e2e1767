// Labels: rendered once per change and kept, tinted, with their shadows.
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kFont = "fonts/TrebuchetMSBoldItalic.ttf";

class RenderLabelTest : public SdlSceneTest {
 protected:
  Label* label(const std::string& text, float size = 20.f) {
    Label* l = Label::createWithTTF(text, kFont, size);
    l->setPosition(W / 2, H / 2);
    scene()->addChild(l);
    return l;
  }
  // The brightest of each channel inside a design rectangle.
  static Color4B brightest(const Image& image, const Rect& r) {
    Color4B best(0, 0, 0, 0);
    for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y) {
      for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x) {
        const Color4B c = at(image, float(x), float(y));
        best = Color4B(std::max(best.r, c.r), std::max(best.g, c.g), std::max(best.b, c.b), 255);
      }
    }
    return best;
  }
};

TEST_F(RenderLabelTest, TextIsRenderedOncePerChange) {
  auto canvas = OffscreenCanvas::create(int(W), int(H), OffscreenCanvas::Kind::Software);
  Label* l = label("Kestor");
  canvas->renderer().drawFrame(*director());
  void* first = l->getTextHandle().get();
  ASSERT_NE(first, nullptr);
  canvas->renderer().drawFrame(*director());
  EXPECT_EQ(l->getTextHandle().get(), first);
  l->setString("Kestor");
  canvas->renderer().drawFrame(*director());
  EXPECT_EQ(l->getTextHandle().get(), first) << "the same text again changes nothing";
  l->setString("Quest");
  EXPECT_EQ(l->getTextHandle().get(), nullptr);
  canvas->renderer().drawFrame(*director());
  EXPECT_NE(l->getTextHandle().get(), nullptr);
}

TEST_F(RenderLabelTest, TextColourAndNodeColourTintTheGlyphs) {
  Label* l = label("HHHH", 28.f);
  l->setTextColor(Color4B(255, 255, 0, 255));
  l->setColor(Color3B(255, 0, 255));  // yellow x magenta = red
  const Rect box(W / 2 - 20, H / 2 - 10, 40, 20);
  const Color4B c = brightest(renderScreen(), box);
  EXPECT_GT(c.r, 200);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);

  l->setOpacity(0);
  EXPECT_EQ(brightest(renderScreen(), box), Color4B(0, 0, 0, 255));
}

TEST_F(RenderLabelTest, ShadowLiesUnderTheTextAtItsOffset) {
  Label* l = label("I", 40.f);
  l->setTextColor(Color4B(0, 0, 255, 255));
  l->enableShadow(Color4B(0, 255, 0, 255), Size(12, -12), 0);
  const Image image = renderScreen();
  const Rect& glyphs = l->getBoundingBox();
  // The text itself shows blue where it stands, the green shadow shows down and to the right.
  EXPECT_GT(brightest(image, glyphs).b, 200);
  const Rect moved(glyphs.getMinX() + 12, glyphs.getMinY() - 12, glyphs.size.width, glyphs.size.height);
  const Rect shadowOnly(glyphs.getMaxX(), moved.getMinY(), moved.getMaxX() - glyphs.getMaxX(), moved.size.height);
  const Color4B shadow = brightest(image, shadowOnly);
  EXPECT_GT(shadow.g, 200);
  EXPECT_EQ(shadow.b, 0);
}

TEST_F(RenderLabelTest, BlurredShadowSpreadsSofterThanASharpOne) {
  Label* l = label("I", 40.f);
  l->setTextColor(Color4B(0, 0, 0, 0));
  l->enableShadow(Color4B(255, 255, 255, 255), Size(0, 0), 0);
  const Image sharp = renderScreen();
  l->enableShadow(Color4B(255, 255, 255, 255), Size(0, 0), 4);
  const Image blurred = renderScreen();
  int sharpLit = 0, blurredLit = 0, sharpFull = 0, blurredFull = 0;
  for (size_t i = 0; i < sharp.rgba.size(); i += 4) {
    sharpLit += sharp.rgba[i] > 0;
    blurredLit += blurred.rgba[i] > 0;
    sharpFull += sharp.rgba[i] == 255;
    blurredFull += blurred.rgba[i] == 255;
  }
  EXPECT_GT(blurredLit, sharpLit);
  EXPECT_LT(blurredFull, sharpFull);
}

TEST_F(RenderLabelTest, GoldenLabelWithShadow) {
  scene()->addChild(LayerColor::create(Color4B(40, 60, 110, 255)));
  Label* title = label("Kestor", 28.f);
  title->setTextColor(Color4B(255, 220, 120, 255));
  title->enableShadow(Color4B(0, 0, 0, 200), Size(2, -2), 2);
  title->setPositionY(170);
  Label* wrapped = Label::createWithTTF("A label that wraps at its width", kFont, 14.f, Size(120, 0),
                                        TextHAlignment::CENTER);
  wrapped->enableShadow(Color4B(0, 0, 0, 255), Size(1, -1), 0);
  wrapped->setPosition(W / 2, 90);
  wrapped->setRotation(-8.f);
  scene()->addChild(wrapped);
  EXPECT_TRUE(matchesGolden(renderScreen(), golden("label_shadow")));
}

}  // namespace
}  // namespace engine::testing
