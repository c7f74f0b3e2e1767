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
