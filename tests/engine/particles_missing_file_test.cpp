#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using ParticleMissingFileTest = engine::testing::EngineTest;

// A particle file that is not there is listed with the missing art, as a missing frame or image is,
// and the system it gives emits nothing.
TEST_F(ParticleMissingFileTest, MissingPlistIsListedWithTheMissingArt) {
  clearMissingAssets();
  RefPtr<ParticleSystem> system(ParticleSystem::create("particle/nowhere.plist"));
  ASSERT_TRUE(system);
  EXPECT_FALSE(system->isActive());
  ASSERT_EQ(missingAssets().size(), 1u);
  EXPECT_NE(missingAssets()[0].find("particle/nowhere.plist"), std::string::npos);
}

}  // namespace
