// Nine-slice sprites and particle systems drawn through the SDL renderer.
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Scale9Sprite.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

using RenderEffectsTest = SdlSceneTest;

// The box covers x 20 to 140 and y 90 to 150, with y pointing up. Corners keep their 10 pixel
// size, a third of the 30 pixel image, so each of the first four samples lies 5 pixels in from two
// sides.
TEST_F(RenderEffectsTest, NineSliceKeepsItsCornersAndStretchesItsEdges) {
  Texture2D* tex = texture("quarters", quarters(30, 30));
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(tex, Rect(0, 0, 30, 30)));
  ASSERT_NE(box, nullptr);
  box->setAnchorPoint({0, 0});
  box->setPosition(20, 90);
  box->setContentSize(Size(120, 60));
  scene()->addChild(box);
  const Image image = renderScreen();
  EXPECT_EQ(at(image, 25, 145), kRed);
  EXPECT_EQ(at(image, 135, 145), kGreen);
  EXPECT_EQ(at(image, 25, 95), kBlue);
  EXPECT_EQ(at(image, 135, 95), kWhite);
  // The top edge is the image's top middle third stretched: its halves meet at the box's middle.
  EXPECT_EQ(at(image, 60, 147), kRed);
  // The stretched part runs from x = 30 to 130 and changes colour at 80, so 60 is red and 100 is
  // green.
  EXPECT_EQ(at(image, 100, 147), kGreen);
  // Five pixels past the right edge at 140, where only the black background shows.
  EXPECT_EQ(at(image, 145, 120), kBlack);
}

TEST_F(RenderEffectsTest, ParticlesDrawAtTheEmitter) {
  ParticleConfig config;
  config.maxParticles = 20;
  config.life = 1.f;
  config.startSize = 12.f;
  // Size and colour stay constant over a particle's life, so the samples don't depend on its age.
  config.endSize = ParticleConfig::SIZE_EQUAL_TO_START;
  config.startColor = config.endColor = ParticleColor{0.f, 1.f, 0.f, 1.f};
  config.textureFile = png("dot", solid(8, 8, kWhite));
  ParticleSystem* system = ParticleSystem::createWithConfig(config);
  system->setPosition(80, 120);
  scene()->addChild(system);
  // Half of the one second life: particles have been emitted and none has expired yet.
  tick(0.5f);
  ASSERT_GT(system->getParticleCount(), 0);
  const Image image = renderScreen();
  EXPECT_EQ(at(image, 80, 120), kGreen);
  // Twenty pixels above the emitter, well beyond the 6 pixel half-width of a particle centred
  // there.
  EXPECT_EQ(at(image, 80, 140), kBlack);
}

}  // namespace
}  // namespace engine::testing
