/*
 * Follows single particles along their path and checks the quads they are drawn as. The
 * configuration emits one particle a frame, so the front of getParticles() is the oldest while
 * none has died, and its age follows from its remaining life. Expected values are computed from
 * that age rather than from a number of frames. drawn() gives the quads with corners in scene
 * coordinates, which shows how the system's position, scale, colour and opacity combine with each
 * particle's own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/TextureCache.h"
#include "particles_fixture.h"

using namespace engine;
using particles_test::plainConfig;

namespace {

constexpr float kPi = 3.14159265358979f;

class ParticleMotionTest : public effects_test::EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // Has to exist before a system names it as its texture; the 4 x 4 size is the texture
    // rectangle the quad test expects.
    writePng("dot.png", 4, 4);
  }
  // One particle a frame, living `life` seconds, drawn with dot.png.
  ParticleConfig config(float life = 1.f) {
    // One birth a frame needs life * 60 particles: 60 for 1 s, 30 for 0.5 s. Rounding keeps a
    // product just under a whole number from losing one.
    ParticleConfig c = plainConfig(static_cast<int>(std::lround(life * 60.f)), life);
    c.textureFile = "dot.png";
    return c;
  }
  // The pointer is borrowed: once the pool is drained, the scene alone keeps the system alive.
  ParticleSystem* start(const ParticleConfig& c, const Vec2& at = Vec2(100, 100)) {
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(at);
    scene()->addChild(system);
    return system;
  }
  // Right only without a spread in life, since it takes the configured life as what the particle
  // started with.
  static float age(const ParticleSystem* system, const ParticleSystem::Particle& p) {
    return system->getConfig().life - p.timeToLive;
  }
};

}  // namespace

TEST_F(ParticleMotionTest, GravityModeMovesAlongTheAngleAndFallsWithGravity) {
  ParticleConfig c = config();
  c.angle = 90.f;  // straight up
  c.speed = 120.f;
  c.gravity = Vec2(0, -60);
  ParticleSystem* system = start(c);
  // The first particle is born in frame 1 at age zero, so 31 frames make it 30 frames old, or 0.5
  // s.
  frames(31);
  const ParticleSystem::Particle& oldest = system->getParticles().front();
  const float t = age(system, oldest);
  ASSERT_NEAR(t, 0.5f, 0.001f);
  // Velocity steps before position each frame: y = v t + g t (t + dt) / 2.
  EXPECT_NEAR(oldest.pos.x, 0.f, 1e-3f);
  // At 0.5 s this is 60 - 7.75 = 52.25. The continuous formula gives 52.5, which is outside the
  // tolerance.
  EXPECT_NEAR(oldest.pos.y, 120.f * t - 60.f * t * (t + FRAME) / 2.f, 0.01f);
  EXPECT_NEAR(oldest.velocity.y, 120.f - 60.f * t, 0.01f);
  // pos starts at zero and counts from origin, the system's position at birth.
  EXPECT_EQ(oldest.origin, Vec2(100, 100));
}

TEST_F(ParticleMotionTest, RadialAccelerationPushesAwayAndTangentialTurns) {
  ParticleConfig c = config();
  c.angle = 0.f;
  c.speed = 60.f;
  ParticleConfig pushed = c;
  pushed.radialAccel = 100.f;
  ParticleConfig turned = c;
  turned.tangentialAccel = 100.f;
  // The three differ in one acceleration at most, so the plain one serves as the yardstick for the
  // other two.
  ParticleSystem* plain = start(c);
  ParticleSystem* outward = start(pushed);
  ParticleSystem* curving = start(turned);
  frames(31);
  const Vec2 a = plain->getParticles().front().pos;
  const Vec2 b = outward->getParticles().front().pos;
  const Vec2 d = curving->getParticles().front().pos;
  EXPECT_NEAR(a.y, 0.f, 1e-3f);
  // The particle flies along +x, so the radial push only adds to x: roughly 100 * 0.5 * 0.5 / 2 =
  // 12.5 by now.
  EXPECT_GT(b.x, a.x + 5.f);
  EXPECT_NEAR(b.y, 0.f, 1e-3f);
  EXPECT_GT(d.y, 5.f) << "tangential acceleration turns counter-clockwise";
}

TEST_F(ParticleMotionTest, RadiusModeCirclesFromTheStartRadiusToTheEndRadius) {
  ParticleConfig c = config();
  c.mode = ParticleConfig::Mode::RADIUS;
  c.angle = 0.f;
  c.startRadius = 100.f;
  c.endRadius = 20.f;
  c.rotatePerSecond = 90.f;
  ParticleSystem* system = start(c);
  frames(1);
  const ParticleSystem::Particle& first = system->getParticles().front();
  EXPECT_NEAR(first.pos.x, 100.f, 1e-3f);
  EXPECT_NEAR(first.pos.y, 0.f, 1e-3f);
  frames(30);
  // Fetched anew, because stepping may have moved the particles in memory and left the earlier
  // reference dangling.
  const ParticleSystem::Particle& oldest = system->getParticles().front();
  const float t = age(system, oldest);
  // The radius shrinks by 80 over the 1 s life: at 0.5 s it is 60, and the particle has turned 45
  // degrees.
  EXPECT_NEAR(oldest.pos.length(), 100.f - 80.f * t, 0.01f);
  EXPECT_NEAR(std::atan2(oldest.pos.y, oldest.pos.x), 90.f * t * kPi / 180.f, 1e-4f);
}

TEST_F(ParticleMotionTest, SizeColourAndSpinGoFromStartToFinishOverTheLife) {
  ParticleConfig c = config();
  c.startSize = 10.f;
  c.endSize = 30.f;
  c.startColor = {1.f, 0.f, 0.f, 1.f};
  c.endColor = {0.f, 0.f, 1.f, 0.f};
  c.startSpin = 0.f;
  c.endSpin = 360.f;
  ParticleSystem* system = start(c);
  frames(31);
  const ParticleSystem::Particle& p = system->getParticles().front();
  const float t = age(system, p);
  // Halfway through the life the size is 20, red, blue and alpha are 0.5 and the turn is 180
  // degrees.
  EXPECT_NEAR(p.size, 10.f + 20.f * t, 1e-3f);
  EXPECT_NEAR(p.color.r, 1.f - t, 1e-4f);
  EXPECT_NEAR(p.color.b, t, 1e-4f);
  EXPECT_NEAR(p.color.a, 1.f - t, 1e-4f);
  EXPECT_NEAR(p.rotation, 360.f * t, 1e-2f);

  ParticleConfig same = config();
  same.startSize = 12.f;
  same.startSizeVar = 4.f;
  // Start sizes spread from 8 to 16, and each particle's end size follows its own start, so none
  // of them may grow or shrink.
  same.endSize = ParticleConfig::SIZE_EQUAL_TO_START;
  ParticleSystem* steady = start(same);
  frames(20);
  for (const ParticleSystem::Particle& q : steady->getParticles()) EXPECT_FLOAT_EQ(q.deltaSize, 0.f);
}

TEST_F(ParticleMotionTest, VariancesSpreadWithinTheirRange) {
  ParticleConfig c = config();
  c.speed = 50.f;
  c.speedVar = 10.f;
  c.angle = 45.f;
  c.angleVar = 20.f;
  c.sourcePositionVar = Vec2(8, 3);
  ParticleSystem* system = start(c);
  frames(40);
  // Both begin outside the possible range, so the first particle replaces them.
  float lowest = 1e9f, highest = -1e9f;
  for (const ParticleSystem::Particle& p : system->getParticles()) {
    const float speed = p.velocity.length();
    const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180.f / kPi;
    // A variance reaches to both sides: 50 with 10 gives speeds from 40 to 60, 45 with 20 gives
    // angles from 25 to 65. No acceleration is set, so this holds at any age.
    EXPECT_GE(speed, 40.f - 1e-3f);
    EXPECT_LT(speed, 60.f + 1e-3f);
    EXPECT_GE(angle, 25.f - 1e-3f);
    EXPECT_LT(angle, 65.f + 1e-3f);
    EXPECT_LE(std::abs(p.start.x), 8.f);
    EXPECT_LE(std::abs(p.start.y), 3.f);
    lowest = std::min(lowest, speed);
    highest = std::max(highest, speed);
  }
  // A variance that was ignored would pass the bounds above; only the distance between the
  // extremes shows it at work.
  EXPECT_GT(highest - lowest, 5.f) << "the spread is used";
}

TEST_F(ParticleMotionTest, DrawsEachParticleAsATexturedQuadTintedByTheNode) {
  ParticleConfig c = config();
  c.startSize = c.endSize = 10.f;
  c.startColor = c.endColor = {1.f, 0.5f, 0.f, 1.f};
  c.blend = BlendFunc::ADDITIVE;
  ParticleSystem* system = start(c);
  system->setOpacity(128);
  system->setColor(Color3B(255, 0, 255));
  frames(1);
  ASSERT_EQ(system->getParticleCount(), 1);
  const auto quads = drawn(system);
  ASSERT_EQ(quads.size(), 1u);
  const auto& q = quads[0];
  EXPECT_EQ(q.texture, TextureCache::getInstance()->getTextureForKey("dot.png"));
  EXPECT_EQ(q.texRect, Rect(0, 0, 4, 4));
  // A quad of 10 around (100, 100), with corners in the order bottom-left, bottom-right, top-left,
  // top-right.
  EXPECT_EQ(q.corners[0], Vec2(95, 95));
  EXPECT_EQ(q.corners[1], Vec2(105, 95));
  EXPECT_EQ(q.corners[2], Vec2(95, 105));
  EXPECT_EQ(q.corners[3], Vec2(105, 105));
  // Channels multiply: red 1 * 255, green 0.5 * 0, blue 0 * 255, alpha 1 * 128.
  EXPECT_EQ(q.color, Color4B(255, 0, 0, 128));
  EXPECT_EQ(q.blend, BlendFunc::ADDITIVE);
}

TEST_F(ParticleMotionTest, AQuadTurnsClockwiseWithTheParticleAndScalesWithTheSystem) {
  ParticleConfig c = config();
  // Equal start and end spin hold the particle at 90 degrees whatever its age.
  c.startSpin = c.endSpin = 90.f;
  ParticleSystem* system = start(c);
  system->setScale(2.f);
  frames(1);
  const auto quads = drawn(system);
  ASSERT_EQ(quads.size(), 1u);
  // Turned a quarter clockwise, the bottom-left corner comes to the top-left.
  EXPECT_NEAR(quads[0].corners[0].x, 90.f, 1e-3f);
  // The system's scale makes the half size 10, so the corners lie at 90 and 110.
  EXPECT_NEAR(quads[0].corners[0].y, 110.f, 1e-3f);
  EXPECT_NEAR(quads[0].corners[3].x, 110.f, 1e-3f);
  EXPECT_NEAR(quads[0].corners[3].y, 90.f, 1e-3f);
}

TEST_F(ParticleMotionTest, ParticlesStayWhereTheyWereEmittedWhenTheSystemMoves) {
  ParticleSystem* system = start(config());
  frames(1);
  system->runAction(MoveTo::create(0.5f, Vec2(300, 100)));
  tick(0.5f);
  frames(2);  // the move lands a frame late (its first step shows the start), emission sees it a frame later
  const auto quads = drawn(system);
  // The half second alone brings 30 births, and none has reached the end of its 1 s life.
  ASSERT_GE(quads.size(), 30u);
  EXPECT_NEAR(quads.front().centre().x, 100.f, 1e-3f) << "the first particle stays where it was born";
  EXPECT_NEAR(quads.front().centre().y, 100.f, 1e-3f);
  EXPECT_NEAR(quads.back().centre().x, 300.f, 1e-3f) << "the latest is born where the system is now";
  EXPECT_EQ(system->getParticles().back().origin.y, 100.f);
}

TEST_F(ParticleMotionTest, FadeActionsOnTheSystemFadeItsParticles) {
  ParticleSystem* system = start(config());
  system->runAction(FadeTo::create(0.5f, 0));
  frames(1);
  // The action's first step still shows the starting opacity.
  EXPECT_EQ(drawn(system).front().color.a, 255);
  tick(0.5f);
  EXPECT_EQ(system->getDisplayedOpacity(), 0);
  // The node's opacity is applied when drawing, so it also hides particles born before the fade
  // ended.
  for (const auto& q : drawn(system)) EXPECT_EQ(q.color.a, 0);
}
