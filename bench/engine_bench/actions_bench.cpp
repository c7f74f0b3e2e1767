// One frame of 1000 sprites, each running Sequence(MoveBy, FadeTo, CallFunc) and
// RepeatForever(RotateBy): the steady state of a busy board. Reports the heap allocations per frame
// (target 0) and the frame's share of a 60 fps frame budget (target < 0.1 ms, a share below 0.006).
#include <benchmark/benchmark.h>

#include <chrono>

#include "allocation_counter.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/testing/SheetHelpers.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void BM_ActionsThousandSpritesFrame(benchmark::State& state) {
  using namespace engine;
  Director::destroyInstance();
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  engine::testing::registerFrame("bench_unit.png", Size(80, 80));
  int calls = 0;
  for (int i = 0; i < 1000; ++i) {
    Sprite* n = Sprite::createWithSpriteFrameName("bench_unit.png");
    scene->addChild(n);
    // Long enough that no sequence finishes while it is measured.
    n->runAction(Sequence::create({MoveBy::create(1e6f, Vec2(100, 50)), FadeTo::create(1e6f, 0),
                                   CallFunc::create([&calls] { ++calls; })}));
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 360)));
  }
  director->stepFrame(kFrame);  // first steps and the pool drain are not the steady state

  const uint64_t allocationsBefore = bench::allocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director->stepFrame(kFrame);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
  state.counters["share_of_16.7ms"] = spent.count() / frames / kFrame;
  benchmark::DoNotOptimize(calls);
  Director::destroyInstance();
  SpriteFrameCache::destroyInstance();
}
BENCHMARK(BM_ActionsThousandSpritesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
