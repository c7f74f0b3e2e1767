/*
 * Steps particle systems through frames and checks when they emit, stop, remove themselves and are
 * freed. The configurations have no spread, so births come at a steady count / life and the number
 * alive after some frames can be worked out. start() attaches the system, since nothing is emitted
 * outside the running scene, and returns a reference that keeps it readable after removal. Tests
 * about release hold a WeakRef instead, leaving ownership to the tree and the pool.
 */
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "particles_fixture.h"

using namespace engine;
using particles_test::plainConfig;

namespace {

class ParticleLifeTest : public effects_test::EffectsTest {
 protected:
  // A system in the running scene, held by the test too so that it can be looked at after it
  // removed itself.
  RefPtr<ParticleSystem> start(const ParticleConfig& config) {
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config);
    scene()->addChild(system.get());
    return system;
  }
};

}  // namespace

TEST_F(ParticleLifeTest, EmitsMaxParticlesOverOneLifeAndNeverMore) {
  RefPtr<ParticleSystem> system = start(plainConfig(60, 1.f));  // one a frame
  frames(30);
  // The tolerance covers a birth that falls just on either side of a frame's edge.
  EXPECT_NEAR(system->getParticleCount(), 30, 1);
  // Two more lives, so the system has long been full by the end; the cap is checked after each
  // frame, not only at the last.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    ASSERT_LE(system->getParticleCount(), 60);
  }
  EXPECT_GE(system->getParticleCount(), 59);  // full: as many born as die
  EXPECT_TRUE(system->isActive());
}

// A config made in code may ask for any count: the system keeps to the limit (and to none for a
// negative count), in what it reports and what it emits, and the caller's config stays as it was.
TEST_F(ParticleLifeTest, ACountOutsideTheLimitIsHeldToIt) {
  const struct {
    int asked;
    int kept;
  } cases[] = {{ParticleConfig::MAX_PARTICLES_LIMIT + 5, ParticleConfig::MAX_PARTICLES_LIMIT}, {-3, 0}, {40, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    ParticleConfig config = plainConfig(c.asked, 1.f);
    RefPtr<ParticleSystem> system = start(config);
    EXPECT_EQ(system->getTotalParticles(), c.kept);
    EXPECT_EQ(system->getConfig().maxParticles, c.kept);
    EXPECT_EQ(config.maxParticles, c.asked);
    frames(2);
    EXPECT_LE(system->getParticleCount(), c.kept);
    system->removeFromParent();
  }
}

TEST_F(ParticleLifeTest, DurationEndsEmissionAndTheParticlesPlayOut) {
  RefPtr<ParticleSystem> system = start(plainConfig(10, 0.5f, 1.f));
  // 50 frames are about 0.83 s, short of the 1 s duration; the 11 that follow carry it past.
  frames(50);
  EXPECT_TRUE(system->isActive());
  frames(11);
  EXPECT_FALSE(system->isActive());
  const int left = system->getParticleCount();
  // One birth every 0.05 s and a life of 0.5 s leave about ten alive when emission ends.
  EXPECT_GT(left, 0);
  frames(31);  // the last ones were born at most 0.5 s before emission ended
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_EQ(system->getParent(), scene()) << "without auto-remove a finished system stays";
}

TEST_F(ParticleLifeTest, AutoRemoveWaitsForTheLastParticleAfterStop) {
  RefPtr<ParticleSystem> system = start(plainConfig(20, 0.5f));
  system->setAutoRemoveOnFinish(true);
  frames(20);
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  int framesToGo = 0;
  // The bound ends the loop if the system never removes itself.
  while (system->getParent() && framesToGo < 100) {
    // Checked before each step: removal has to come in the same frame as the last particle's
    // death, not one later.
    EXPECT_GT(system->getParticleCount(), 0) << "still attached with no particle left";
    frames(1);
    ++framesToGo;
  }
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_EQ(system->getParticleCount(), 0);
  // Births are 0.025 s apart, so the youngest is barely older than a frame at the stop and has
  // nearly all of its 30 frames left.
  EXPECT_NEAR(framesToGo, 30, 1);  // the youngest particle's remaining life
}

TEST_F(ParticleLifeTest, AutoRemoveAfterDurationAndARemovedSystemIsFreed) {
  WeakRef<ParticleSystem> weak;
  {
    // A plain pointer on purpose: a RefPtr would keep the system alive and the last check could
    // not hold.
    ParticleSystem* system = ParticleSystem::createWithConfig(plainConfig(10, 0.25f, 0.5f));
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system);
    weak = system;
  }
  // The duration is used up here, but particles living 0.25 s keep the system attached; the next
  // 0.3 s outlasts them.
  tick(0.5f);
  ASSERT_TRUE(weak);
  EXPECT_FALSE(weak->isActive());
  tick(0.3f);
  EXPECT_FALSE(weak) << "removed with cleanup and released once its particles were gone";
}

TEST_F(ParticleLifeTest, ResetStartsAfreshWithoutTheLiveParticles) {
  RefPtr<ParticleSystem> system = start(plainConfig(60, 1.f, 0.5f));
  tick(0.6f);
  ASSERT_FALSE(system->isActive());
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  // Particles from the first run would have lived on for up to 1 s; the reset drops them at once.
  EXPECT_EQ(system->getParticleCount(), 0);
  frames(10);
  EXPECT_NEAR(system->getParticleCount(), 10, 1);
  tick(0.5f);
  EXPECT_FALSE(system->isActive()) << "the duration counts again from the reset";
}

TEST_F(ParticleLifeTest, FrozenWhileTheDirectorIsPausedAndWhileDetached) {
  RefPtr<ParticleSystem> system = start(plainConfig(60, 1.f));
  frames(10);
  const int count = system->getParticleCount();
  // Kept beside the count, which would not show particles ageing while no new ones are born.
  const float ttl = system->getParticles().front().timeToLive;
  director()->pause();
  frames(30);
  EXPECT_EQ(system->getParticleCount(), count);
  EXPECT_EQ(system->getParticles().front().timeToLive, ttl);
  director()->resume();
  frames(5);
  EXPECT_GT(system->getParticleCount(), count);

  // The RefPtr is needed here: no tree holds the system during the next ten frames, and draining
  // the pool would free it.
  RefPtr<ParticleSystem> detached = ParticleSystem::createWithConfig(plainConfig(60, 1.f));
  frames(10);
  EXPECT_EQ(detached->getParticleCount(), 0) << "nothing runs before it is in the running scene";
  scene()->addChild(detached.get());
  frames(10);
  EXPECT_GT(detached->getParticleCount(), 0);
}

TEST_F(ParticleLifeTest, KeepsRunningWhenAddedAgainAfterARemovalWithCleanup) {
  RefPtr<ParticleSystem> system = start(plainConfig(60, 1.f));
  frames(5);
  system->removeFromParentAndCleanup(true);
  const int count = system->getParticleCount();
  frames(5);
  EXPECT_EQ(system->getParticleCount(), count);
  // The system picks up its updates again on entering, even though the removal cleaned it up.
  scene()->addChild(system.get());
  frames(5);
  EXPECT_GT(system->getParticleCount(), count);
}

TEST_F(ParticleLifeTest, StoppedAndTakenFromItsCarrierTheSystemIsFreed) {
  Node* missile = Node::create();
  scene()->addChild(missile);
  WeakRef<ParticleSystem> weak = ParticleSystem::createWithConfig(plainConfig(60, 1.f));
  missile->addChild(weak.get(), 1, 9020);
  frames(5);
  auto* child = dynamic_cast<ParticleSystem*>(missile->getChildByTag(9020));
  ASSERT_NE(child, nullptr);
  child->stopSystem();
  child->setAutoRemoveOnFinish(true);
  // Particles are still alive, and a detached system is not stepped, so auto-remove cannot finish
  // the job: the release has to come from the tree letting go.
  missile->removeChild(child);
  missile->removeFromParent();
  frames(2);
  EXPECT_FALSE(weak);
}

// Systems hand their particle buffers on when they go: one made afterwards starts empty and emits as
// the first did, whatever the buffer it got held.
TEST_F(ParticleLifeTest, ASystemMadeAfterOneWentStartsEmptyAndEmitsAsItDid) {
  std::vector<int> firstCounts;
  {
    // Its counts, frame by frame, are the reference for the later rounds; the end of the block
    // frees it, so that its buffer can be handed on.
    RefPtr<ParticleSystem> first = start(plainConfig(60, 1.f));
    for (int i = 0; i < 40; ++i) {
      frames(1);
      firstCounts.push_back(first->getParticleCount());
    }
    first->removeFromParent();
  }
  // From the second round on, the buffer may come from a system that was itself given a used one.
  for (int round = 0; round < 3; ++round) {
    RefPtr<ParticleSystem> next = start(plainConfig(60, 1.f));
    EXPECT_EQ(next->getParticleCount(), 0);
    for (int i = 0; i < 40; ++i) {
      frames(1);
      // Exact equality is possible because nothing in the configuration is random and the frames
      // are equally long.
      ASSERT_EQ(next->getParticleCount(), firstCounts[static_cast<size_t>(i)]) << "round " << round << ", frame " << i;
    }
    next->removeFromParent();
  }
}
