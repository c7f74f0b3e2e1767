// Uploaded textures kept in their Texture2D, whichever of the two goes first, and quads batched
// into few SDL calls.
#include <cmath>
#include <cstdio>

#include "engine/effects/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using Kind = OffscreenCanvas::Kind;

class RenderTextureTest : public SdlSceneTest {
 protected:
  std::unique_ptr<OffscreenCanvas> canvas(Kind kind = Kind::Software) {
    return OffscreenCanvas::create(int(W), int(H), kind);
  }
  Sprite* sprite(Texture2D* tex, float x, float y) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(x, y);
    scene()->addChild(s);
    return s;
  }
};

TEST_F(RenderTextureTest, TextureOutlivesItsRendererAndUploadsAgainOnTheNext) {
  RefPtr<Texture2D> tex = texture("red", solid(10, 10, Color4B(255, 0, 0, 255)));
  sprite(tex.get(), 40, 60);
  for (const Kind kind : {Kind::OpenGL, Kind::Software, Kind::OpenGL}) {
    auto c = canvas(kind);
    c->renderer().drawFrame(*director());
    EXPECT_NE(tex->getBackendHandle().get(), nullptr);
    EXPECT_EQ(at(c->readPixels(), 40, 60), Color4B(255, 0, 0, 255));
  }
  scene()->removeAllChildren();
  tex.reset();  // frees what is left in its handle after the renderers went
}

TEST_F(RenderTextureTest, TextureGoesBeforeItsRenderer) {
  auto c = canvas(Kind::OpenGL);
  {
    RefPtr<Texture2D> tex = texture("red", solid(10, 10, Color4B(255, 0, 0, 255)));
    Sprite* s = sprite(tex.get(), 40, 60);
    c->renderer().drawFrame(*director());
    s->removeFromParent();
  }
  c->renderer().drawFrame(*director());
  EXPECT_EQ(at(c->readPixels(), 40, 60), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, ImageGoneSinceItsHeaderWasReadDrawsNothing) {
  const std::string path = ::testing::TempDir() + "vanishing.png";
  ASSERT_TRUE(savePng(solid(4, 4, Color4B::WHITE), path));
  Texture2D* tex = engine::create<Texture2D>(path);
  ASSERT_NE(tex, nullptr);
  std::remove(path.c_str());
  sprite(tex, 40, 60);
  auto c = canvas();
  c->renderer().drawFrame(*director());
  c->renderer().drawFrame(*director());
  EXPECT_EQ(at(c->readPixels(), 40, 60), Color4B(0, 0, 0, 255));
}

// An image no quad has drawn for a while (its screen went, its panel is parked) gives its texture
// back and is uploaded again when it shows again; one drawn every frame is uploaded once. The while
// is game time, so that a slow machine gives it back as soon; the frames drawn count too, so that
// a stall (frames caught up without drawing) takes nothing the next frame draws again.
TEST_F(RenderTextureTest, AnImageNotDrawnForAWhileGivesItsTextureBack) {
  struct Case {
    const char* name;
    int stepsPerDraw;  // steps of 1/60 s between drawn frames
  };
  for (const Case& c : {Case{"60 fps", 1}, Case{"7.5 fps", 8}}) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    Texture2D* red = texture("red", solid(10, 10, Color4B(255, 0, 0, 255)));
    Texture2D* green = texture("green", solid(10, 10, Color4B(0, 255, 0, 255)));
    sprite(red, 40, 60);
    Sprite* leaving = sprite(green, 100, 60);
    auto canvas = this->canvas();
    const TextureStore& store = canvas->renderer().textures();
    int step = 0;
    bool drawing = true;
    director()->setFrameDrawer([&] {
      if (drawing && ++step % c.stepsPerDraw == 0) canvas->renderer().drawFrame(*director());
    });
    const auto run = [&](double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); };
    const double kept = TextureStore::kKeptSeconds;

    run(3 * kept);
    EXPECT_EQ(store.uploads(), 2u);
    const size_t both = canvas->renderer().textureBytes();
    EXPECT_EQ(both, 2u * 10 * 10 * 4);

    drawing = false;  // a stall twice the window long, caught up without a drawn frame
    run(2 * kept);
    drawing = true;
    run(0.2);
    EXPECT_EQ(store.uploads(), 2u) << "an image drawn before a stall went in it";

    leaving->setVisible(false);
    run(kept / 2);
    EXPECT_EQ(canvas->renderer().textureBytes(), both) << "a texture went as soon as its sprite was hidden";
    run(kept + TextureStore::kSweepSeconds + 0.1);
    EXPECT_EQ(canvas->renderer().textureBytes(), both / 2);
    EXPECT_EQ(store.uploads(), 2u);
    EXPECT_EQ(at(canvas->readPixels(), 40, 60), Color4B(255, 0, 0, 255));

    leaving->setVisible(true);
    run(0.2);
    EXPECT_EQ(store.uploads(), 3u);
    EXPECT_EQ(canvas->renderer().textureBytes(), both);
    const Image shown = canvas->readPixels();
    EXPECT_EQ(at(shown, 40, 60), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(shown, 100, 60), Color4B(0, 255, 0, 255));
    director()->setFrameDrawer(nullptr);
  }
}

TEST_F(RenderTextureTest, QuadsOfOneTextureAndBlendAreOneCall) {
  Texture2D* a = texture("a", solid(4, 4, Color4B::WHITE));
  Texture2D* b = texture("b", solid(4, 4, Color4B::WHITE));
  for (int i = 0; i < 100; ++i) sprite(a, float(i % 10) * 16 + 8, float(i / 10) * 24 + 12);
  auto c = canvas();
  c->renderer().drawFrame(*director());
  EXPECT_EQ(c->renderer().batch().quadsDrawn(), 100);
  EXPECT_EQ(c->renderer().batch().callsMade(), 1);

  // Every change of texture or blend starts a new call.
  int i = 0;
  for (Node* n : scene()->getChildren()) {
    auto* s = static_cast<Sprite*>(n);
    if (i % 2) s->setSpriteFrame(SpriteFrame::create(b, Rect(0, 0, 4, 4)));
    if (i % 4 == 3) s->setBlendFunc(BlendFunc::ADDITIVE);
    ++i;
  }
  auto d = canvas();
  d->renderer().drawFrame(*director());
  EXPECT_EQ(d->renderer().batch().callsMade(), 100);
}

// What lies outside the frame, or outside the clip it is drawn in, costs no call, no text and no
// texture.
TEST_F(RenderTextureTest, WhatCannotShowIsNotDrawn) {
  Texture2D* a = texture("a", solid(8, 8, Color4B::WHITE));
  Texture2D* b = texture("b", solid(8, 8, Color4B::WHITE));
  struct Case {
    const char* name;
    Vec2 at;
    bool shows;
  };
  const Case cases[] = {
      {"inside", {80, 120}, true},
      {"astride the left edge", {1, 120}, true},
      {"past the left edge", {-40, 120}, false},
      {"past the top", {80, 262}, false},
      {"below the window", {80, 16}, false},
  };
  // A window clip over the upper part of the frame holds every sprite (alternating sheets, so
  // that each one drawn is a call of its own) and a label beside it.
  LayerColor* window = LayerColor::create(Color4B::WHITE, W, 200);
  window->setPosition(0, 40);
  ClippingNode* clip = ClippingNode::create(window);
  scene()->addChild(clip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip->removeAllChildren();
    for (int i = 0; i < 4; ++i) {
      Sprite* s = Sprite::createWithTexture(i % 2 ? b : a);
      s->setPosition(c.at);
      clip->addChild(s);
    }
    Label* label = Label::createWithTTF("12345", "fonts/NotoSansCJKkr-Regular.otf", 16.f);
    ASSERT_NE(label, nullptr);
    label->setPosition(c.at);
    clip->addChild(label);
    for (const Kind kind : {Kind::OpenGL, Kind::Software}) {
      auto canvas = OffscreenCanvas::create(int(W), int(H), kind);
      canvas->renderer().drawFrame(*director());
      EXPECT_EQ(canvas->renderer().batch().callsMade(), c.shows ? 5 : 0);
      EXPECT_EQ(label->getTextHandle().get() != nullptr, c.shows);
      // Nor is an image uploaded that no quad of it can show.
      for (Texture2D* t : {a, b}) {
        EXPECT_EQ(t->getBackendHandle().get() != nullptr, c.shows);
        t->getBackendHandle().reset();
      }
      label->getTextHandle().reset();
    }
  }
}

}  // namespace
}  // namespace engine::testing
