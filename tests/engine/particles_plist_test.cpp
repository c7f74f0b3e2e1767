/*
 * Turns emitter property lists into particle settings and checks the numbers, the texture lookup
 * and the behaviour of systems built from bad input. Text from emitterPlist takes one of two
 * paths: fromEntries parses it in memory and returns a ParticleConfig, or a test writes it as an
 * asset and ParticleSystem::create loads it by path. Images and plists have to be written before
 * create runs, because the texture is already expected on the system it returns. The later tests
 * add the system to the scene and run frames, to see that missing or broken data ends quietly
 * instead of emitting or drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "effects_fixture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Plist.h"
#include "particles_fixture.h"

using namespace engine;
using particles_test::emitterPlist;

namespace {

class ParticlePlistTest : public effects_test::EffectsTest {};

// Parses and maps the entries without touching a file. A failed parse is recorded with EXPECT,
// since ASSERT cannot be used in a function that returns a value, and the caller then goes on with
// a default config.
ParticleConfig fromEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::optional<PlistValue> root = parsePlist(emitterPlist(entries));
  EXPECT_TRUE(root.has_value());
  return root ? particleConfigFromPlist(*root, "") : ParticleConfig{};
}

}  // namespace

TEST_F(ParticlePlistTest, ReadsTheEmitterFields) {
  writePng("particle/spark.png", 8, 8);
  // Nearly each value differs from the others, so a key mapped to the wrong field shows up as a
  // wrong number below.
  writeAsset("particle/burst.plist",
             emitterPlist({{"maxParticles", "120"}, {"duration", "2.5"}, {"emitterType", "1"},
                           {"angle", "90"}, {"angleVariance", "15"}, {"speed", "80"}, {"speedVariance", "5"},
                           {"gravityx", "3"}, {"gravityy", "-40"}, {"radialAcceleration", "7"},
                           {"radialAccelVariance", "1"}, {"tangentialAcceleration", "-9"},
                           {"tangentialAccelVariance", "2"}, {"particleLifespan", "0.8"},
                           {"particleLifespanVariance", "0.2"}, {"startParticleSize", "32"},
                           {"startParticleSizeVariance", "4"}, {"finishParticleSize", "-1"},
                           {"finishParticleSizeVariance", "0"}, {"startColorRed", "1"}, {"startColorGreen", "0.5"},
                           {"startColorBlue", "0.25"}, {"startColorAlpha", "0.75"}, {"startColorVarianceAlpha", "0.1"},
                           {"finishColorRed", "0"}, {"finishColorVarianceBlue", "0.3"}, {"rotationStart", "10"},
                           {"rotationStartVariance", "1"}, {"rotationEnd", "190"}, {"rotationEndVariance", "2"},
                           {"maxRadius", "100"}, {"maxRadiusVariance", "10"}, {"minRadius", "5"},
                           {"minRadiusVariance", "1"}, {"rotatePerSecond", "45"}, {"rotatePerSecondVariance", "3"},
                           {"sourcePositionVariancex", "6"}, {"sourcePositionVariancey", "7"},
                           {"blendFuncSource", "770"}, {"blendFuncDestination", "1"},
                           {"textureFileName", "string:spark.png"}}));
  // The system is never added to the scene in this test, so the RefPtr is what holds it.
  RefPtr<ParticleSystem> system = ParticleSystem::create("particle/burst.plist");
  ASSERT_TRUE(system);
  const ParticleConfig& c = system->getConfig();
  EXPECT_EQ(c.maxParticles, 120);
  EXPECT_EQ(system->getTotalParticles(), 120);
  EXPECT_FLOAT_EQ(c.duration, 2.5f);
  // An emitterType of 1 selects the radius mode. The speed, gravity and acceleration keys are
  // still read in that mode, as the next checks show.
  EXPECT_EQ(c.mode, ParticleConfig::Mode::RADIUS);
  EXPECT_FLOAT_EQ(c.angle, 90.f);
  EXPECT_FLOAT_EQ(c.angleVar, 15.f);
  EXPECT_FLOAT_EQ(c.speed, 80.f);
  EXPECT_FLOAT_EQ(c.speedVar, 5.f);
  EXPECT_EQ(c.gravity, Vec2(3, -40));
  EXPECT_FLOAT_EQ(c.radialAccel, 7.f);
  EXPECT_FLOAT_EQ(c.radialAccelVar, 1.f);
  EXPECT_FLOAT_EQ(c.tangentialAccel, -9.f);
  EXPECT_FLOAT_EQ(c.tangentialAccelVar, 2.f);
  EXPECT_FLOAT_EQ(c.life, 0.8f);
  EXPECT_FLOAT_EQ(c.lifeVar, 0.2f);
  EXPECT_FLOAT_EQ(c.startSize, 32.f);
  EXPECT_FLOAT_EQ(c.startSizeVar, 4.f);
  // A finish size of -1 comes out as the marker for a particle that keeps its start size.
  EXPECT_FLOAT_EQ(c.endSize, ParticleConfig::SIZE_EQUAL_TO_START);
  EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
  EXPECT_FLOAT_EQ(c.startColor.b, 0.25f);
  EXPECT_FLOAT_EQ(c.startColor.a, 0.75f);
  EXPECT_FLOAT_EQ(c.startColorVar.a, 0.1f);
  EXPECT_FLOAT_EQ(c.endColor.r, 0.f);
  EXPECT_FLOAT_EQ(c.endColorVar.b, 0.3f);
  // The plist's rotationStart and rotationEnd become the spin fields.
  EXPECT_FLOAT_EQ(c.startSpin, 10.f);
  EXPECT_FLOAT_EQ(c.endSpin, 190.f);
  EXPECT_FLOAT_EQ(c.endSpinVar, 2.f);
  // The maximum radius is where a particle starts and the minimum radius is where it ends, so
  // particles here move inwards from 100 to 5.
  EXPECT_FLOAT_EQ(c.startRadius, 100.f);
  EXPECT_FLOAT_EQ(c.startRadiusVar, 10.f);
  EXPECT_FLOAT_EQ(c.endRadius, 5.f);
  EXPECT_FLOAT_EQ(c.endRadiusVar, 1.f);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 45.f);
  EXPECT_FLOAT_EQ(c.rotatePerSecondVar, 3.f);
  EXPECT_EQ(c.sourcePositionVar, Vec2(6, 7));
  // The two factors are judged as a pair: source 770 with destination 1 is the additive blend.
  EXPECT_EQ(c.blend, BlendFunc::ADDITIVE);
  EXPECT_FLOAT_EQ(c.emissionRate(), 150.f);  // 120 particles over a 0.8 s life
  ASSERT_NE(system->getTexture(), nullptr) << "the image beside the plist";
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
  // A system is active as soon as it is created, before it has a parent or has run a frame.
  EXPECT_TRUE(system->isActive());
}

TEST_F(ParticlePlistTest, NumbersOutOfRangeAreBroughtIntoIt) {
  // The pointer to member lets one table cover several float fields. The particle count is an int
  // and cannot be reached that way, so a null field sends the case to its own check.
  struct Case {
    const char* key;
    const char* value;
    float ParticleConfig::*field;  // null: maxParticles
    float expected;
  };
  // Negative counts and lifespans become 0, while a negative duration means endless emission.
  // 1e300 is more than a float can hold and comes out as 1e6, with its sign kept. Text that is no
  // number reads as 0, but " 45 " still reads as 45.
  const Case cases[] = {
      {"maxParticles", "-5", nullptr, 0.f},
      {"maxParticles", "1e9", nullptr, static_cast<float>(ParticleConfig::MAX_PARTICLES_LIMIT)},
      {"maxParticles", "string:many", nullptr, 0.f},
      {"particleLifespan", "-2", &ParticleConfig::life, 0.f},
      {"duration", "-7", &ParticleConfig::duration, ParticleConfig::DURATION_INFINITY},
      {"speed", "1e300", &ParticleConfig::speed, 1e6f},
      {"speed", "-1e300", &ParticleConfig::speed, -1e6f},
      {"speed", "string:fast", &ParticleConfig::speed, 0.f},
      {"angle", "string: 45 ", &ParticleConfig::angle, 45.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    const ParticleConfig config = fromEntries({{c.key, c.value}});
    if (c.field) {
      EXPECT_FLOAT_EQ(config.*c.field, c.expected);
    } else {
      EXPECT_EQ(config.maxParticles, static_cast<int>(c.expected));
    }
  }
  // An emitter type that is not known falls back to the gravity mode.
  EXPECT_EQ(fromEntries({{"emitterType", "7"}}).mode, ParticleConfig::Mode::GRAVITY);
  EXPECT_EQ(fromEntries({{"blendFuncSource", "12345"}}).blend, BlendFunc::NORMAL) << "an unknown factor keeps the default";
  // The rate is the count divided by the life, as in 120 / 0.8 = 150, so a life of zero needs its
  // own answer: 0 and not infinity.
  EXPECT_FLOAT_EQ(fromEntries({{"maxParticles", "10"}}).emissionRate(), 0.f) << "no life, no emission";
}

// The two images differ in width, 4 and 2 pixels, so the width tells which file was loaded. The
// image shared.png exists only at the root, so a.plist finds it by its plain name; own.png exists
// only in the plist's folder.
TEST_F(ParticlePlistTest, TheTextureIsLookedForBesideThePlistThenByItsName) {
  writePng("shared.png", 4, 4);
  writePng("particle/own.png", 2, 2);
  writeAsset("particle/a.plist", emitterPlist({{"maxParticles", "5"}, {"textureFileName", "string:shared.png"}}));
  writeAsset("particle/b.plist", emitterPlist({{"maxParticles", "5"}, {"textureFileName", "string:own.png"}}));
  RefPtr<ParticleSystem> a = ParticleSystem::create("particle/a.plist");
  RefPtr<ParticleSystem> b = ParticleSystem::create("particle/b.plist");
  ASSERT_NE(a->getTexture(), nullptr);
  ASSERT_NE(b->getTexture(), nullptr);
  EXPECT_EQ(a->getTexture()->getPixelsWide(), 4);
  EXPECT_EQ(b->getTexture()->getPixelsWide(), 2);
}

TEST_F(ParticlePlistTest, AMissingOrMalformedFileGivesASystemThatEmitsNothingAndFinishes) {
  // One file is cut off in the middle, and the other is well formed but has an array at its root
  // where a dictionary is needed. The third name in the loop has no file at all.
  writeAsset("particle/broken.plist", "<plist><dict><key>maxParticles</key>");
  writeAsset("particle/list.plist", "<plist><array><real>1</real></array></plist>");
  for (const char* file : {"particle/none.plist", "particle/broken.plist", "particle/list.plist"}) {
    SCOPED_TRACE(file);
    ::testing::internal::CaptureStderr();
    // A weak reference is needed here: a RefPtr would keep the system alive and the last check of
    // the loop could not see it go.
    WeakRef<ParticleSystem> system = ParticleSystem::create(file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(system);
    EXPECT_NE(err.find(file), std::string::npos);
    // One line break means one message for each bad file, not a series of follow-up errors.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_FALSE(system->isActive());
    // With nothing to emit and no live particles the system counts as finished on its first
    // update, so this has to be set before the frame runs.
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system.get());
    frames(1);
    EXPECT_FALSE(system) << "removed itself on its first frame";
  }
}

TEST_F(ParticlePlistTest, AResetMissingSystemStillEmitsNothingAndFinishes) {
  ::testing::internal::CaptureStderr();
  RefPtr<ParticleSystem> system = ParticleSystem::create("particle/absent.plist");
  ::testing::internal::GetCapturedStderr();
  scene()->addChild(system.get());
  // A reset starts emission again, so this checks that a system without data still has nothing to
  // emit and becomes inactive. Automatic removal is not switched on here, and the RefPtr keeps the
  // system readable after the frames.
  system->resetSystem();
  frames(3);
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticlePlistTest, AMissingTextureDrawsNothing) {
  writeAsset("particle/dark.plist", emitterPlist({{"maxParticles", "10"}, {"particleLifespan", "1"},
                                                  {"startParticleSize", "8"}, {"textureFileName", "string:gone.png"}}));
  ::testing::internal::CaptureStderr();
  ParticleSystem* system = ParticleSystem::create("particle/dark.plist");
  ::testing::internal::GetCapturedStderr();
  scene()->addChild(system);
  // Ten particles over a life of 1 s make 10 a second, so half a second is enough for some to be
  // alive.
  tick(0.5f);
  EXPECT_GT(system->getParticleCount(), 0);
  // The simulation runs without a texture; only the drawing is left out.
  EXPECT_TRUE(drawn(system).empty());
}
