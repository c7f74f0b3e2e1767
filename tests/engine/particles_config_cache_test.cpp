// Emitter files are read and parsed once per name; the cache forgets them when the engine drops its
// other caches and when the search paths change.
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/Files.h"
#include "particles_fixture.h"

using namespace engine;
using particles_test::emitterPlist;

namespace {

class ParticleConfigCacheTest : public effects_test::EffectsTest {
 protected:
  void writeEmitter(int maxParticles) {
    writeAsset("particle/puff.plist", emitterPlist({{"maxParticles", std::to_string(maxParticles)}}));
  }
  int madeTotal() { return RefPtr<ParticleSystem>(ParticleSystem::create("particle/puff.plist"))->getTotalParticles(); }
};

}  // namespace

TEST_F(ParticleConfigCacheTest, AFileIsReadOnceUntilTheCacheIsDropped) {
  writeEmitter(7);
  EXPECT_EQ(madeTotal(), 7);
  writeEmitter(9);  // not seen: the parsed file is kept
  EXPECT_EQ(madeTotal(), 7);
  EXPECT_EQ(ParticleConfigCache::getInstance()->size(), 1u);
  ParticleConfigCache::getInstance()->removeAll();
  EXPECT_EQ(madeTotal(), 9);
}

TEST_F(ParticleConfigCacheTest, ChangedSearchPathsForgetWhatNamesResolvedTo) {
  writeEmitter(7);
  EXPECT_EQ(madeTotal(), 7);
  writeEmitter(9);
  Files::instance().addSearchPath("/nonexistent-kestor-assets");
  EXPECT_EQ(madeTotal(), 9);
}

TEST_F(ParticleConfigCacheTest, MissingAndMalformedFilesAreTriedAgain) {
  EXPECT_EQ(madeTotal(), 0);
  writeAsset("particle/puff.plist", "<plist><dict><key>maxParticles</key>");
  EXPECT_EQ(madeTotal(), 0);
  EXPECT_EQ(ParticleConfigCache::getInstance()->size(), 0u);
  writeEmitter(5);
  EXPECT_EQ(madeTotal(), 5);
}

// The systems of one file read one block, which outlives the cache's entry; a blend set on one
// system is its own.
TEST_F(ParticleConfigCacheTest, SystemsOfAFileShareItsConfigPastTheCache) {
  writeEmitter(7);
  RefPtr<ParticleSystem> a = ParticleSystem::create("particle/puff.plist");
  RefPtr<ParticleSystem> b = ParticleSystem::create("particle/puff.plist");
  EXPECT_EQ(&a->getConfig(), &b->getConfig());
  const BlendFunc fileBlend = a->getBlendFunc();
  b->setBlendFunc(BlendFunc::ADDITIVE);
  EXPECT_EQ(a->getBlendFunc(), fileBlend);
  EXPECT_EQ(a->getConfig().blend, fileBlend);
  EXPECT_EQ(b->getBlendFunc(), BlendFunc::ADDITIVE);

  writeEmitter(9);
  ParticleConfigCache::getInstance()->removeAll();
  EXPECT_EQ(a->getConfig().maxParticles, 7);  // still held (the sanitizer build sees a freed block)
  RefPtr<ParticleSystem> c = ParticleSystem::create("particle/puff.plist");
  EXPECT_NE(&c->getConfig(), &a->getConfig());
  EXPECT_EQ(c->getTotalParticles(), 9);
}
