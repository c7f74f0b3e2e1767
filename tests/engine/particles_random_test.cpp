// Effects never draw from the game's shared random engine: what is shown cannot change a battle.
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/effects/ClippingNode.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/testing/SheetHelpers.h"
#include "engine/ui/EditBox.h"
#include "engine/util/Random.h"
#include "particles_fixture.h"

using namespace engine;

namespace {

class SharedRandomTest : public effects_test::EffectsTest {
 protected:
  // A second of every facility here at work: spreading particles in both modes, a nine-slice
  // resized, a clip asked about, an edit box typed into.
  void runEffects() {
    // The image must exist before the systems that name it are created.
    writePng("spark.png", 4, 4);
    for (ParticleConfig::Mode mode : {ParticleConfig::Mode::GRAVITY, ParticleConfig::Mode::RADIUS}) {
      ParticleConfig c = particles_test::plainConfig(50, 0.5f, 0.8f);
      c.mode = mode;
      c.textureFile = "spark.png";
      // The spreads are set away from zero so that the code which varies these values has a reason
      // to draw random numbers.
      c.angleVar = 180.f;
      c.speedVar = c.lifeVar = 0.2f;
      c.startSizeVar = c.endSizeVar = c.startSpinVar = c.endSpinVar = 5.f;
      c.startColorVar = c.endColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
      c.radialAccelVar = c.tangentialAccelVar = c.startRadiusVar = c.endRadiusVar = c.rotatePerSecondVar = 3.f;
      c.sourcePositionVar = Vec2(20, 20);
      ParticleSystem* system = ParticleSystem::createWithConfig(c);
      // Lets a system that finishes during the frames below take itself out of the scene, so
      // removal is exercised too.
      system->setAutoRemoveOnFinish(true);
      scene()->addChild(system);
    }
    engine::testing::registerFrame("frame.png", {30, 30});
    Scale9Sprite* nine = Scale9Sprite::create("frame.png");
    nine->setContentSize({200, 50});
    ClippingNode* clip = ClippingNode::create(nine);
    scene()->addChild(clip);
    clip->showsPoint({10, 10});
    EditBox* box = EditBox::create({200, 40}, Scale9Sprite::create("frame.png"));
    box->setPosition(300, 300);
    scene()->addChild(box);
    // Drawing after each frame brings the rendering code under the check as well as the updates.
    for (int i = 0; i < 60; ++i) {
      frames(1);
      drawn(scene());
    }
    engine::testing::enterText(box, "name");
  }
};

}  // namespace

TEST_F(SharedRandomTest, TheSharedSequenceIsTheSameWithOrWithoutEffects) {
  // The first two values after seed 77 are the reference. Seeding again and running the effects in
  // between must give the same two; a single draw by an effect would shift the sequence.
  Random::seed(77);
  const int first = Random::intInRange(0, 1000000);
  const double second = Random::double01();
  Random::seed(77);
  runEffects();
  EXPECT_EQ(Random::intInRange(0, 1000000), first);
  EXPECT_EQ(Random::double01(), second);
}

TEST_F(SharedRandomTest, NoDrawReachesTheSharedEngine) {
  // Without a script this stands in for the shared engine and logs the draws made through it. It
  // has to exist before the effects run. It would also show a draw that was hidden by seeding
  // again.
  engine::testing::ScriptedRandom watch;
  runEffects();
  EXPECT_TRUE(watch.draws().empty());
}

TEST_F(SharedRandomTest, SystemsDrawAlikeNeitherFromOneAnother) {
  ParticleConfig c = particles_test::plainConfig(60, 1.f);
  // A speed of 10 with a spread of 10 gives velocities room to differ, so equal ones would mean
  // that both systems use the same random sequence.
  c.speed = 10.f;
  c.speedVar = 10.f;
  ParticleSystem* a = ParticleSystem::createWithConfig(c);
  ParticleSystem* b = ParticleSystem::createWithConfig(c);
  scene()->addChild(a);
  scene()->addChild(b);
  frames(2);
  // Calling front() on an empty list is undefined, so both counts are asserted first.
  ASSERT_GT(a->getParticleCount(), 0);
  ASSERT_GT(b->getParticleCount(), 0);
  EXPECT_NE(a->getParticles().front().velocity, b->getParticles().front().velocity);
}
