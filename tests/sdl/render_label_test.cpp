// Labels: rendered once per change and kept, tinted, with their shadows.
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kFont = "fonts/TrebuchetMSBoldItalic.ttf";

class RenderLabelTest : public SdlSceneTest {
 protected:
  // Adds the label to the scene with its position at the screen centre, where the tests look for
  // the glyphs.
  Label* label(const std::string& text, float size = 20.f) {
    Label* l = Label::createWithTTF(text, kFont, size);
    l->setPosition(W / 2, H / 2);
    scene()->addChild(l);
    return l;
  }
  // The brightest of each channel inside a design rectangle.
  static Color4B brightest(const Image& image, const Rect& r) {
    // Each channel's maximum is taken on its own, so the result may be a colour that no single
    // pixel has. A zero channel therefore proves that every pixel in the rectangle has zero there.
    // A rectangle that covers no pixels returns alpha 0.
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

// The address behind the text handle stands for the rendered text: the same address after another
// frame means the text was not rendered again.
TEST_F(RenderLabelTest, TextIsRenderedOncePerChange) {
  // One canvas draws all the frames here, so text rendered in one frame can still be in use in the
  // next.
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
  // Changing the string drops the handle at once, before any drawing; the next frame fills it
  // again.
  EXPECT_EQ(l->getTextHandle().get(), nullptr);
  canvas->renderer().drawFrame(*director());
  // Compared with null and not with the first address, since a new allocation may land on an
  // address used before.
  EXPECT_NE(l->getTextHandle().get(), nullptr);
}

TEST_F(RenderLabelTest, TextColourAndNodeColourTintTheGlyphs) {
  Label* l = label("HHHH", 28.f);
  l->setTextColor(Color4B(255, 255, 0, 255));
  l->setColor(Color3B(255, 0, 255));  // yellow x magenta = red
  const Rect box(W / 2 - 20, H / 2 - 10, 40, 20);
  const Color4B c = brightest(renderScreen(), box);
  EXPECT_GT(c.r, 200);
  // The tint multiplies channel by channel: green is 255 * 0 and blue is 0 * 255, so both must be
  // exactly zero, even on soft glyph edges.
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);

  l->setOpacity(0);
  // Fully faded text leaves the black background untouched throughout the box.
  EXPECT_EQ(brightest(renderScreen(), box), Color4B(0, 0, 0, 255));
}

TEST_F(RenderLabelTest, ShadowLiesUnderTheTextAtItsOffset) {
  Label* l = label("I", 40.f);
  l->setTextColor(Color4B(0, 0, 255, 255));
  // With y pointing up, a height of -12 moves the shadow down.
  l->enableShadow(Color4B(0, 255, 0, 255), Size(12, -12), 0);
  const Image image = renderScreen();
  const Rect& glyphs = l->getBoundingBox();
  // The text itself shows blue where it stands, the green shadow shows down and to the right.
  EXPECT_GT(brightest(image, glyphs).b, 200);
  const Rect moved(glyphs.getMinX() + 12, glyphs.getMinY() - 12, glyphs.size.width, glyphs.size.height);
  // The strip between the right edge of the text's box and that of the shadow's box, 12 wide. If
  // the text spans x 70 to 90, the shadow spans 82 to 102 and the strip 90 to 102. The text can't
  // reach it, so blue must be zero there.
  const Rect shadowOnly(glyphs.getMaxX(), moved.getMinY(), moved.getMaxX() - glyphs.getMaxX(), moved.size.height);
  const Color4B shadow = brightest(image, shadowOnly);
  EXPECT_GT(shadow.g, 200);
  EXPECT_EQ(shadow.b, 0);
}

TEST_F(RenderLabelTest, BlurredShadowSpreadsSofterThanASharpOne) {
  Label* l = label("I", 40.f);
  // The text itself is transparent and the shadow has no offset, so the white pixels counted below
  // come from the shadow alone.
  l->setTextColor(Color4B(0, 0, 0, 0));
  l->enableShadow(Color4B(255, 255, 255, 255), Size(0, 0), 0);
  const Image sharp = renderScreen();
  // Enabling the shadow again on the same label must replace the sharp one, or both images would
  // be equal and the strict comparisons below would fail.
  l->enableShadow(Color4B(255, 255, 255, 255), Size(0, 0), 4);
  const Image blurred = renderScreen();
  int sharpLit = 0, blurredLit = 0, sharpFull = 0, blurredFull = 0;
  // White on black has equal channels, so red alone is enough to count. Blur spreads light to more
  // pixels while fewer keep the full 255.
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

// On GL a label's textures keep only the texels around its glyphs and one clear texel beyond: sampled
// nearest or smoothly, magnified or faded, its upright quads draw the pixels the whole textures draw;
// turned ones differ by the rasteriser's rounding across a smaller triangle (a level at most).
TEST_F(RenderLabelTest, TrimmedLabelTexturesDrawWhatWholeOnesDraw) {
  struct Case {
    const char* text;
    float size;
    Vec2 at;
    Size shadowOffset;  // no shadow when zero
    int blur;
    float scale;
    float rotation;
    uint8_t opacity;
  };
  // Positions off the pixel grid and scales other than 1 make the quads sample between texels,
  // where a cut too close to the glyphs would show at their edges.
  const Case upright[] = {
      {"Plain 123", 14.f, {10, 220}, {0, 0}, 0, 1.f, 0.f, 255},
      {"Sharp shadow", 14.f, {10.3f, 195.6f}, {2, -2}, 0, 1.f, 0.f, 255},
      {"Blurred", 20.f, {10, 165}, {1, -1}, 3, 1.f, 0.f, 255},
      {"Magnified", 12.f, {10.25f, 130.4f}, {1, -1}, 0, 1.7f, 0.f, 255},
      {"Faded 4567", 16.f, {10.5f, 60.5f}, {2, -2}, 0, 1.f, 0.f, 120},
      {"Two\nlines", 14.f, {100, 30}, {1, -1}, 1, 0.8f, 0.f, 255},
  };
  const Case turned[] = {
      {"Turned", 14.f, {20, 95}, {2, -2}, 2, 1.f, 20.f, 255},
      {"Upside down", 14.f, {120, 150}, {1, -1}, 0, 1.3f, 180.f, 200},
  };
  SdlRenderer::Options wholeOnly;
  // The reference canvas keeps whole textures; its other options stay at their defaults.
  wholeOnly.trimLabels = false;
  const auto drawBoth = [&](const Case* cases, size_t count, int tolerance) {
    // Run before each canvas draws: a label keeps its rendered text between frames, so each canvas
    // needs new labels to make textures under its own trimming option.
    const auto build = [&] {
      scene()->removeAllChildren();
      scene()->addChild(LayerColor::create(Color4B(40, 60, 110, 255)));
      for (const Case* c = cases; c != cases + count; ++c) {
        Label* l = Label::createWithTTF(c->text, kFont, c->size);
        l->setAnchorPoint({0, 0});
        l->setPosition(c->at);
        l->setTextColor(Color4B(255, 220, 120, 255));
        // Only the width decides, so a case with a purely vertical offset would get no shadow.
        if (c->shadowOffset.width != 0) l->enableShadow(Color4B(0, 0, 0, 200), c->shadowOffset, c->blur);
        l->setScale(c->scale);
        l->setRotation(c->rotation);
        l->setOpacity(c->opacity);
        scene()->addChild(l);
      }
    };
    auto trimmed = OffscreenCanvas::create(int(W), int(H), OffscreenCanvas::Kind::OpenGL);
    auto whole = OffscreenCanvas::create(int(W), int(H), OffscreenCanvas::Kind::OpenGL, wholeOnly);
    // A failed assertion leaves only this lambda; the test goes on to its next call.
    ASSERT_EQ(trimmed->kind(), OffscreenCanvas::Kind::OpenGL);
    build();
    trimmed->renderer().drawFrame(*director());
    const Image cut = trimmed->readPixels();
    build();
    whole->renderer().drawFrame(*director());
    const ImageDifference d = compareImages(cut, whole->readPixels(), tolerance);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
    // Shows that trimming really took place, as equal pixels alone would also pass with two whole
    // sets. If the whole textures take 4000 bytes, the trimmed ones must take fewer than 3000.
    EXPECT_LT(trimmed->renderer().textureBytes(), whole->renderer().textureBytes() * 3 / 4);
  };
  // Upright labels must match exactly; turned ones may differ by one level per channel.
  drawBoth(upright, std::size(upright), 0);
  drawBoth(turned, std::size(turned), 1);
}

}  // namespace
}  // namespace engine::testing
