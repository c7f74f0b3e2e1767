// Clipping nodes drawn: masked through render targets on the GPU (OpenGL) and on the CPU
// (software), the rectangle where a renderer has no targets, and the cut of the clip region that
// an upright rectangular stencil gets instead of a mask.
#include "engine/effects/ClippingNode.h"

#include <functional>
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

struct Backend {
  const char* name;
  Kind kind;
  SdlRenderer::Options options;
  bool masks;  // false: the rectangle fallback
};
constexpr Backend kBackends[] = {
    {"OpenGL", Kind::OpenGL, {}, true},
    {"software", Kind::Software, {}, true},
    {"no render targets", Kind::Software, {true, false}, false},
};

class RenderClipTest : public SdlSceneTest {
 protected:
  void SetUp() override {
    SdlSceneTest::SetUp();
    scene()->addChild(LayerColor::create(kBlue));
  }
  static ClippingNode* clipping(Node* stencil, float threshold, bool inverted) {
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    return clip;
  }
  // A full-screen red layer clipped by the stencil.
  ClippingNode* clipRed(Node* stencil, float threshold, bool inverted) {
    ClippingNode* clip = clipping(stencil, threshold, inverted);
    clip->addChild(LayerColor::create(kRed));
    scene()->addChild(clip);
    return clip;
  }
  // A 40 x 40 stencil picture at (60, 100): its left half opaque, its right half at alpha 100.
  Sprite* halfSolidStencil() {
    Image image = solid(40, 40, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 40; ++y)
      for (int x = 20; x < 40; ++x) image.rgba[(static_cast<size_t>(y) * 40 + x) * 4 + 3] = 100;
    Sprite* s = Sprite::createWithTexture(texture("stencil", image));
    s->setAnchorPoint({0, 0});
    s->setPosition(60, 100);
    return s;
  }
};

TEST_F(RenderClipTest, StencilThresholdAndInversionDecideWhatShows) {
  struct Case {
    const char* name;
    float threshold;
    bool inverted;
    // At the stencil's opaque half, its faint half, and outside it; masked and rectangle renderers.
    Color4B solid, faint, outside;
    Color4B rectSolid, rectFaint, rectOutside;
  };
  const Case cases[] = {
      {"whole quads", 1.f, false, kRed, kRed, kBlue, kRed, kRed, kBlue},
      {"alpha above one half", 0.5f, false, kRed, kBlue, kBlue, kRed, kRed, kBlue},
      {"alpha above 0.3", 0.3f, false, kRed, kRed, kBlue, kRed, kRed, kBlue},
      {"inverted", 0.5f, true, kBlue, kRed, kRed, kRed, kRed, kRed},
  };
  for (const Backend& renderer : kBackends) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(renderer.name) + ": " + c.name);
      ClippingNode* clip = clipRed(halfSolidStencil(), c.threshold, c.inverted);
      const Image image = renderScreen(renderer.kind, renderer.options);
      EXPECT_EQ(at(image, 70, 120), renderer.masks ? c.solid : c.rectSolid);
      EXPECT_EQ(at(image, 90, 120), renderer.masks ? c.faint : c.rectFaint);
      EXPECT_EQ(at(image, 20, 20), renderer.masks ? c.outside : c.rectOutside);
      clip->removeFromParent();
    }
  }
}

TEST_F(RenderClipTest, StencilIsNeverShownAndCanBeTurnedWithItsNode) {
  for (const Backend& renderer : kBackends) {
    SCOPED_TRACE(renderer.name);
    LayerColor* stencil = LayerColor::create(kGreen, 40, 40);
    ClippingNode* clip = clipRed(stencil, 1.f, false);
    // The stencil is in the clipping node's space: moving the node moves the window.
    clip->setPosition(40, 60);
    const Image image = renderScreen(renderer.kind, renderer.options);
    EXPECT_EQ(at(image, 60, 80), kRed);
    EXPECT_EQ(at(image, 30, 80), kBlue);
    EXPECT_EQ(at(image, 85, 80), kBlue);
    for (size_t i = 0; i < image.rgba.size(); i += 4) ASSERT_NE(image.rgba[i + 1], 255) << "the stencil showed";
    clip->removeFromParent();
  }
}

TEST_F(RenderClipTest, ClipsNest) {
  for (const Backend& renderer : kBackends) {
    SCOPED_TRACE(renderer.name);
    LayerColor* outerStencil = LayerColor::create(kGreen, 80, 80);
    outerStencil->setPosition(20, 20);
    ClippingNode* outer = clipping(outerStencil, 1.f, false);
    LayerColor* innerStencil = LayerColor::create(kGreen, 80, 80);
    innerStencil->setPosition(60, 60);
    ClippingNode* inner = clipping(innerStencil, 1.f, false);
    inner->addChild(LayerColor::create(kRed));
    outer->addChild(inner);
    scene()->addChild(outer);
    const Image image = renderScreen(renderer.kind, renderer.options);
    EXPECT_EQ(at(image, 80, 80), kRed);     // in both
    EXPECT_EQ(at(image, 40, 40), kBlue);    // in the outer only
    EXPECT_EQ(at(image, 120, 120), kBlue);  // in the inner only
    outer->removeFromParent();
  }
}

TEST_F(RenderClipTest, GpuAndCpuMaskingAgreeOnSeeThroughAndAdditiveContent) {
  ClippingNode* clip = clipping(halfSolidStencil(), 0.5f, true);
  LayerColor* glass = LayerColor::create(Color4B(255, 255, 0, 120));
  LayerColor* glow = LayerColor::create(Color4B(0, 128, 0, 160), 100, 100);
  glow->setPosition(30, 80);
  glow->setBlendFunc(BlendFunc::ADDITIVE);
  clip->addChild(glass);
  clip->addChild(glow);
  scene()->addChild(clip);
  const Image gpu = renderScreen(Kind::OpenGL);
  const Image cpu = renderScreen(Kind::Software);
  const ImageDifference d = compareImages(gpu, cpu, 3);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
  // Inverted: the stencil's opaque half keeps what was below; elsewhere glass and glow show.
  EXPECT_EQ(at(cpu, 70, 120), kBlue);
  EXPECT_NEAR(at(cpu, 90, 120).g, 120 + 80, 3);
}

TEST_F(RenderClipTest, GoldenClippedNode) {
  scene()->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
  Sprite* stencil = halfSolidStencil();
  stencil->setPosition(30, 70);
  stencil->setScale(2.f);
  ClippingNode* clip = clipping(stencil, 0.5f, false);
  Sprite* content = Sprite::createWithTexture(texture("quarters", quarters(60, 60)));
  content->setPosition(80, 120);
  content->setRotation(30.f);
  clip->addChild(content);
  scene()->addChild(clip);
  EXPECT_TRUE(matchesGolden(renderScreen(), golden("clipped_node")));
}

class RectangleClipTest : public RenderClipTest {
 protected:
  // An opaque 30 x 20 picture with its bottom-left corner at (x, y).
  Sprite* opaque(float x, float y) {
    Sprite* s = Sprite::createWithTexture(texture("opaque", solid(30, 20, Color4B(0, 0, 0, 255))));
    s->setAnchorPoint({0, 0});
    s->setPosition(x, y);
    return s;
  }
  enum class Cut { Both, OpenGl, Neither };

  // A 30 x 20 opaque frame at (40, 100) of a 50 x 40 sheet that is clear around it.
  Sprite* sheetFrame(float scale) {
    Image sheet = solid(50, 40, Color4B(0, 0, 0, 0));
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 40; ++x) sheet.rgba[(static_cast<size_t>(y) * 50 + x) * 4 + 3] = 255;
    Sprite* s = Sprite::createWithTexture(texture("sheet", sheet), Rect(10, 10, 30, 20));
    s->setAnchorPoint({0, 0});
    s->setPosition(40, 100);
    s->setScale(scale);
    return s;
  }
  // The frame drawn, and how often it changed render targets.
  std::pair<Image, long> draw(Kind kind, SdlRenderer::Options options) {
    auto canvas = OffscreenCanvas::create(static_cast<int>(W), static_cast<int>(H), kind, options);
    EXPECT_TRUE(canvas);
    const long before = canvas->renderer().clips().targetSwitches();
    canvas->renderer().drawFrame(*director());
    return {canvas->readPixels(), canvas->renderer().clips().targetSwitches() - before};
  }
};

// A stencil that marks one upright rectangle: the cooldown wipe (an opaque picture, inverted, at
// alpha threshold one half), a window (a layer), a picture at fractional positions, scaled or turned
// a quarter, and rectangles nested in each other. Each draws what the mask draws, with no target.
TEST_F(RectangleClipTest, RectangularStencilsCutTheRegionAndShowWhatTheirMaskWould) {
  struct Case {
    const char* name;
    Cut cut;                               // where the rectangle is cut (else masked)
    std::function<ClippingNode*()> build;  // the clipping node that holds the content, placed
  };
  const auto placed = [this](ClippingNode* c, Node* parent) {
    parent->addChild(c);
    return c;
  };
  const Case cases[] = {
      {"cooldown wipe", Cut::Both, [&] { return placed(clipping(opaque(45.f, 95.f), 0.5f, true), scene()); }},
      {"window of a layer", Cut::Both,
       [&] {
         LayerColor* window = LayerColor::create(kGreen, 50, 70);
         window->setPosition(40, 90);
         return placed(clipping(window, 1.f, false), scene());
       }},
      {"fractional, scaled", Cut::OpenGl,
       [&] {
         Sprite* s = opaque(40.3f, 90.6f);
         s->setScale(1.55f);
         return placed(clipping(s, 0.5f, false), scene());
       }},
      {"a quarter turn, inverted", Cut::OpenGl,
       [&] {
         Sprite* s = opaque(50.5f, 130.25f);
         s->setRotation(90.f);
         return placed(clipping(s, 0.5f, true), scene());
       }},
      {"nested, the inner inverted", Cut::Both,
       [&] {
         LayerColor* outerWindow = LayerColor::create(kGreen, 90, 100);
         outerWindow->setPosition(20, 70);
         ClippingNode* outer = placed(clipping(outerWindow, 1.f, false), scene());
         return placed(clipping(opaque(45.f, 95.f), 0.5f, true), outer);
       }},
      // A frame of a sheet with a transparent border: the mask's smooth sampling softens its edges
      // when magnified, so it stays a mask then.
      {"a frame of a sheet, 1:1", Cut::Both, [&] { return placed(clipping(sheetFrame(1.f), 0.5f, true), scene()); }},
      {"a frame of a sheet, magnified", Cut::Neither,
       [&] { return placed(clipping(sheetFrame(3.f), 0.5f, false), scene()); }},
  };
  for (const Backend& renderer : kBackends) {
    if (!renderer.masks) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(renderer.name) + ": " + c.name);
      Sprite* content = Sprite::createWithTexture(texture("quarters", quarters(80, 80)));
      content->setPosition(70, 120);
      content->setRotation(20.f);
      c.build()->addChild(content);
      SdlRenderer::Options masked = renderer.options;
      masked.rectangleClips = false;
      const auto [cut, cutSwitches] = draw(renderer.kind, renderer.options);
      const auto [mask, maskSwitches] = draw(renderer.kind, masked);
      const ImageDifference d = compareImages(cut, mask, 2);
      EXPECT_TRUE(d.sameSize);
      EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
      EXPECT_GT(maskSwitches, 0);
      // SDL's software rasteriser rounds fractional edges its own way: those keep the mask there.
      const bool cuts = c.cut == Cut::Both || (c.cut == Cut::OpenGl && renderer.kind == Kind::OpenGL);
      EXPECT_EQ(cutSwitches == 0, cuts) << cutSwitches;
      scene()->removeAllChildren();
      scene()->addChild(LayerColor::create(kBlue));
    }
  }
}

// A window that is not a rectangle, parked outside the frame: nothing can show, so nothing is
// masked. Inverted, such a stencil lets everything show, again with no mask. Each case is drawn with
// and without the rectangle cut, which finds the parked window before it is drawn.
TEST_F(RectangleClipTest, AStencilOutsideTheFrameNeedsNoMask) {
  struct Case {
    const char* name;
    Vec2 at;
    bool inverted;
    bool masked;
    Color4B outside, inside;  // at (20, 20) and (70, 110)
  };
  const Case cases[] = {
      {"in the frame", {60, 100}, false, true, kBlue, kRed},
      {"parked below it", {60, -200}, false, false, kBlue, kBlue},
      {"in the frame, inverted", {60, 100}, true, true, kRed, kBlue},
      {"parked below it, inverted", {60, -200}, true, false, kRed, kRed},
  };
  for (const bool rectangleClips : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rectangleClips ? "" : ", no rectangle cut"));
      Sprite* window = halfSolidStencil();
      window->setPosition(c.at);
      ClippingNode* clip = clipRed(window, 0.5f, c.inverted);
      SdlRenderer::Options options;
      options.rectangleClips = rectangleClips;
      const auto [image, switches] = draw(Kind::OpenGL, options);
      EXPECT_EQ(switches > 0, c.masked);
      EXPECT_EQ(at(image, 20, 20), c.outside);
      EXPECT_EQ(at(image, 70, 110), c.inside);
      clip->removeFromParent();
    }
  }
}

// The mask and content targets are cleared only where the last frame drew on them and the content
// is drawn only within its stencil's bounds: a mask that moves, turns inverted or goes away between
// frames on one renderer leaves nothing behind (each frame as a fresh renderer draws it).
TEST_F(RectangleClipTest, AMaskThatMovesBetweenFramesLeavesNothingBehind) {
  for (const Backend& renderer : kBackends) {
    if (!renderer.masks) continue;
    SCOPED_TRACE(renderer.name);
    Sprite* window = halfSolidStencil();
    ClippingNode* clip = clipRed(window, 0.5f, false);
    Sprite* content = Sprite::createWithTexture(texture("quarters", quarters(80, 80)));
    content->setPosition(70, 120);
    content->setRotation(20.f);
    clip->addChild(content);
    auto kept = OffscreenCanvas::create(static_cast<int>(W), static_cast<int>(H), renderer.kind, renderer.options);
    ASSERT_TRUE(kept);
    const std::function<void()> steps[] = {
        [] {},
        [&] { window->setPosition(20, 40); },
        [&] { clip->setInverted(true); },
        [&] { window->setPosition(90, 150); },
        [&] { clip->setInverted(false), window->setPosition(60, -200); },
        [&] { window->setPosition(30, 60); },
    };
    int frame = 0;
    for (const auto& step : steps) {
      SCOPED_TRACE("frame " + std::to_string(frame++));
      step();
      kept->renderer().drawFrame(*director());
      const Image again = kept->readPixels();
      const Image fresh = draw(renderer.kind, renderer.options).first;
      const ImageDifference d = compareImages(again, fresh, 0);
      EXPECT_EQ(d.differingPixels, 0) << "largest difference " << d.largestDifference;
    }
    clip->removeFromParent();
  }
}

TEST_F(RectangleClipTest, TheWipeCutsWithoutRenderTargetsToo) {
  // Inverted, the rectangle fallback used to show everything; the cut shows what a mask would.
  ClippingNode* wipe = clipRed(opaque(60, 100), 0.5f, true);
  const Image image = renderScreen(Kind::Software, {true, false});
  EXPECT_EQ(at(image, 70, 110), kBlue);
  EXPECT_EQ(at(image, 20, 20), kRed);
  EXPECT_EQ(at(image, 100, 110), kRed);
  wipe->removeFromParent();
}

TEST_F(RectangleClipTest, OtherStencilsStillDrawAMask) {
  struct Case {
    const char* name;
    std::function<Node*()> stencil;
  };
  const Case cases[] = {
      {"a faint half", [&] { return static_cast<Node*>(halfSolidStencil()); }},
      {"turned", [&] {
         Sprite* s = opaque(60, 100);
         s->setRotation(30.f);
         return static_cast<Node*>(s);
       }},
      {"two rectangles", [&] {
         Node* both = Node::create();
         both->addChild(opaque(20, 20));
         both->addChild(opaque(90, 120));
         return both;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClippingNode* clip = clipRed(c.stencil(), 0.5f, false);
    EXPECT_GT(draw(Kind::OpenGL, {}).second, 0);
    clip->removeFromParent();
  }
}

}  // namespace
}  // namespace engine::testing
