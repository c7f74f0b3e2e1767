// The whole game, as `kestor --headless --stage 10-3 --seed 3 --seconds 600` runs it, on the strong
// roster's save (bench/fixtures/strong): the loading scene, the main screen with its rows and
// labels, and the board, for 600 simulated seconds. Reports simulated seconds per real second
// (sim_per_real, target 1000 or more) and heap allocations per frame (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "allocation_counter.h"
#include "app/GameApp.h"
#include "engine/director/Director.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/io/Settings.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSimulatedSeconds = 600;
constexpr uint32_t kSeed = 3;
// Where a seeded run's device clock starts, as the desktop host's: 2026-01-01 00:00:00 UTC.
constexpr int64_t kSeededStartTime = 1767225600;

void BM_LateStageStrong(benchmark::State& state) {
  double spent = 0, cpu = 0;
  uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<bench::HeadlessGame>(KESTOR_SOURCE_DIR "/bench/fixtures/strong");
    engine::Settings::instance().load(game->dataPath());
    engine::Random::seed(kSeed);
    engine::CRandom::pinSeed(kSeed);
    engine::Clock::setFixedTime(kSeededStartTime);
    engine::Clock::setFixedNanoseconds(kSeed);
    GameApp::setStartStage(10, 3);
    GameApp app;
    engine::HeadlessLoopOptions loop;
    loop.seconds = kSimulatedSeconds;
    loop.afterFrame = [] {
      if (engine::Director::getInstance()->getTotalFrames() % 60 == 0) engine::Clock::advance(1);
    };
    state.ResumeTiming();
    const uint64_t allocationsBefore = bench::allocationCount();
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    engine::runHeadless(app, loop);
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    allocations += bench::allocationCount() - allocationsBefore;
    frames += static_cast<uint64_t>(engine::Director::getInstance()->getTotalFrames());
    state.PauseTiming();
    game.reset();
    engine::CRandom::unpinSeed();
    GameApp::setStartStage(0, 0);
    state.ResumeTiming();
  }
  const double simulated = kSimulatedSeconds * static_cast<double>(state.iterations());
  state.counters["sim_per_real"] = spent > 0 ? simulated / spent : 0;
  // The same against the process's processor time, which a busy machine does not inflate.
  state.counters["sim_per_cpu"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_LateStageStrong)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
