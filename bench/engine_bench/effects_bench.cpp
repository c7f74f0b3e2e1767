// One frame of 20 particle systems of 200 particles each (half in gravity mode with accelerations,
// half in radius mode, every value spread), kept full: each frame some particles die and as many are
// born. Reports the heap allocations per frame (target 0) and the live particles; the time per
// frame is the figure to hold under 0.2 ms. Also the making of one system from a game emitter file,
// as hits and pick-ups make them many times a second (no file read or look-up once it is known).
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "engine/director/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/sheets/TextureCache.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

ParticleConfig benchConfig(ParticleConfig::Mode mode) {
  ParticleConfig c;
  c.mode = mode;
  c.maxParticles = 200;
  c.life = 1.f;
  c.lifeVar = 0.2f;
  c.angle = 90.f;
  c.angleVar = 40.f;
  c.speed = 120.f;
  c.speedVar = 30.f;
  c.gravity = Vec2(0, -80);
  c.radialAccel = 20.f;
  c.radialAccelVar = 5.f;
  c.tangentialAccel = 10.f;
  c.tangentialAccelVar = 5.f;
  c.startRadius = 80.f;
  c.startRadiusVar = 10.f;
  c.endRadius = 5.f;
  c.rotatePerSecond = 120.f;
  c.rotatePerSecondVar = 30.f;
  c.startSize = 24.f;
  c.startSizeVar = 6.f;
  c.endSize = 4.f;
  c.startSpinVar = c.endSpinVar = 90.f;
  c.startColor = {1.f, 0.8f, 0.4f, 1.f};
  c.startColorVar = {0.1f, 0.1f, 0.1f, 0.f};
  c.endColor = {1.f, 0.2f, 0.f, 0.f};
  c.sourcePositionVar = Vec2(10, 10);
  return c;
}

void BM_ParticlesTwentySystemsFrame(benchmark::State& state) {
  Director::destroyInstance();
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 20; ++i) {
    ParticleSystem* system =
        ParticleSystem::createWithConfig(benchConfig(i % 2 ? ParticleConfig::Mode::RADIUS : ParticleConfig::Mode::GRAVITY));
    system->setPosition(30.f * static_cast<float>(i), 500.f);
    scene->addChild(system);
    systems.push_back(system);
  }
  for (int i = 0; i < 120; ++i) director->stepFrame(kFrame);  // full: as many born as die

  const uint64_t allocationsBefore = bench::allocationCount();
  for (auto _ : state) director->stepFrame(kFrame);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
  int live = 0;
  for (const ParticleSystem* system : systems) live += system->getParticleCount();
  state.counters["particles"] = live;
  Director::destroyInstance();
}
BENCHMARK(BM_ParticlesTwentySystemsFrame)->Unit(benchmark::kMicrosecond);

void BM_ParticleSystemFromFile(benchmark::State& state) {
  const std::vector<std::string> savedPaths = Files::instance().getSearchPaths();
  Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
  ParticleConfigCache::destroyInstance();
  TextureCache::destroyInstance();
  int made = 0;
  for (auto _ : state) {
    ParticleSystem* system = ParticleSystem::create("particle/fireBallEff.plist");
    made += system->getTotalParticles() > 0;
    AutoreleasePool::instance().drain();
  }
  state.counters["emitting"] = made == static_cast<int>(state.iterations());
  ParticleConfigCache::destroyInstance();
  TextureCache::destroyInstance();
  Files::instance().setSearchPaths(savedPaths);
}
BENCHMARK(BM_ParticleSystemFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
