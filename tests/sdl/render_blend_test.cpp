// Blend functions on both offscreen renderers: the custom pairs exactly where GL composes them,
// the documented stand-ins on the software renderer.
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

// Expected colour without alpha, since the test compares only the three colour channels.
struct Rgb {
  int r, g, b;
};

struct BlendCase {
  const char* name;
  BlendFunc blend;
  // Source times its factor plus destination times its factor, clamped at 255. Blue for normal:
  // 255 * 128/255 + 50 * 127/255 = 128 + 25 = 153. For one, one it is 255 + 50, which clamps to
  // 255.
  Rgb onOpenGl;
  Rgb onSoftware;
};

// Half-transparent blue (alpha 128) over an opaque (200, 100, 50).
constexpr BlendCase kCases[] = {
    {"normal", BlendFunc::NORMAL, {100, 50, 153}, {100, 50, 153}},
    {"additive", BlendFunc::ADDITIVE, {200, 100, 178}, {200, 100, 178}},
    {"zero, one minus source alpha", {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, {100, 50, 25}, {100, 50, 25}},
    {"one minus destination alpha, source alpha", {BlendFactor::OneMinusDstAlpha, BlendFactor::SrcAlpha},
     {100, 50, 25}, {0, 0, 50}},
    {"one, one", {BlendFactor::One, BlendFactor::One}, {200, 100, 255}, {200, 100, 178}},
    {"one, one minus source alpha", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, {100, 50, 255},
     {100, 50, 153}},
};

class RenderBlendTest : public SdlSceneTest {
 protected:
  void SetUp() override {
    SdlSceneTest::SetUp();
    // Opaque on purpose: with destination alpha 1 the factor one minus destination alpha is 0, so
    // that pair keeps only the backdrop scaled by 128/255.
    scene()->addChild(LayerColor::create(Color4B(200, 100, 50, 255)));
  }
};

TEST_F(RenderBlendTest, OpenGlComposesTheCustomPairsAndSoftwareStandsIn) {
  for (const Kind kind : {Kind::OpenGL, Kind::Software}) {
    for (const BlendCase& c : kCases) {
      SCOPED_TRACE(std::string(kind == Kind::OpenGL ? "OpenGL: " : "software: ") + c.name);
      // A plain layer and a textured sprite must blend alike, so both are held to the same
      // expected colour.
      for (const bool textured : {false, true}) {
        Node* overlay = nullptr;
        if (textured) {
          Sprite* s = Sprite::createWithTexture(texture("blue", solid(int(W), int(H), Color4B(0, 0, 255, 128))));
          s->setAnchorPoint({0, 0});
          s->setBlendFunc(c.blend);
          overlay = s;
        } else {
          LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 128));
          layer->setBlendFunc(c.blend);
          overlay = layer;
        }
        scene()->addChild(overlay);
        const Color4B got = at(renderScreen(kind), W / 2, H / 2);
        const Rgb want = kind == Kind::OpenGL ? c.onOpenGl : c.onSoftware;
        EXPECT_NEAR(got.r, want.r, 2) << (textured ? "sprite" : "colour layer");
        EXPECT_NEAR(got.g, want.g, 2) << (textured ? "sprite" : "colour layer");
        EXPECT_NEAR(got.b, want.b, 2) << (textured ? "sprite" : "colour layer");
        // The backdrop stays for the whole test; an overlay left behind would become part of the
        // next case's destination.
        overlay->removeFromParent();
      }
    }
  }
}

TEST(OffscreenCanvasTest, OpenGlHasCustomBlendsAndTargetsSoftwareOnlyTargets) {
  auto gl = OffscreenCanvas::create(8, 8, Kind::OpenGL);
  ASSERT_TRUE(gl);
  // Stops here if the canvas is of another kind, because the expectations below hold for OpenGL
  // only.
  ASSERT_EQ(gl->kind(), Kind::OpenGL) << "offscreen OpenGL (EGL, Mesa) is not available";
  EXPECT_TRUE(gl->renderer().hasCustomBlends());
  EXPECT_TRUE(gl->renderer().hasRenderTargets());

  auto sw = OffscreenCanvas::create(8, 8, Kind::Software);
  ASSERT_TRUE(sw);
  EXPECT_FALSE(sw->renderer().hasCustomBlends());
  EXPECT_TRUE(sw->renderer().hasRenderTargets());

  // With both options off, even an OpenGL canvas must report neither ability, unlike the one
  // created first.
  auto held = OffscreenCanvas::create(8, 8, Kind::OpenGL, SdlRenderer::Options{false, false});
  EXPECT_FALSE(held->renderer().hasCustomBlends());
  EXPECT_FALSE(held->renderer().hasRenderTargets());
}

}  // namespace
}  // namespace engine::testing
