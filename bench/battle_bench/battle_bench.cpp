// The battle board against the 16.7 ms frame. Whole stages simulated headless report simulated
// seconds per real second (user counter sim_per_real, target 1000 or more); single board frames
// report their time (us_per_frame) and heap allocations (allocs_per_frame): 8 fighters against 23
// enemies mid-fight (target under 50 us and no allocation), and 50 to 800 fighters placed directly
// with low effect off and on (target under 2 ms at 800). The whole game on the strong roster's save
// is BM_LateStageStrong (late_stage_strong.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "allocation_counter.h"
#include "battle_world.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStageFrameCap = 60 * 60 * 30;

// Runs a whole stage per iteration; only the stepping is timed.
void runWholeStage(benchmark::State& state, bench::BattleWorld::Options options) {
  double simulated = 0, spent = 0, cpu = 0;
  int finished = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<bench::BattleWorld>(options);
    state.ResumeTiming();
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    int frames = 0;
    while (world->board()->battleState != kBattleFinished && frames < kStageFrameCap) {
      world->step();
      ++frames;
    }
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    simulated += frames / 60.0;
    finished += world->board()->battleState == kBattleFinished;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["sim_per_real"] = spent > 0 ? simulated / spent : 0;
  // The same against the process's processor time, which a busy machine does not inflate.
  state.counters["sim_per_cpu"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["finished"] = finished;
}

void BM_WholeStageOneOne(benchmark::State& state) { runWholeStage(state, {}); }
BENCHMARK(BM_WholeStageOneOne)->Unit(benchmark::kMillisecond)->Iterations(3);

// A late stage whose waves bring their bosses, fought by a strong roster of every class.
void BM_WholeStageLate(benchmark::State& state) {
  bench::BattleWorld::Options options;
  options.state = 10;
  options.stage = 3;
  options.richLevel = 1500;
  runWholeStage(state, options);
}
BENCHMARK(BM_WholeStageLate)->Unit(benchmark::kMillisecond)->Iterations(2);

// Frames of a fight that does not end: every fighter has hit points it cannot lose in time.
void timeFrames(benchmark::State& state, bench::BattleWorld& world) {
  for (int i = 0; i < 120; ++i) world.step();  // into the fight, past the first allocations
  const uint64_t allocationsBefore = bench::allocationCount();
  const auto start = Clock::now();
  for (auto _ : state) world.step();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = seconds / frames * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
  state.counters["share_of_16.7ms"] = seconds / frames / (1 / 60.0);
}

void makeEndless(BattleBoard* board) {
  board->wave.enemyTotal = 100000;
  board->wave.enemiesLeft = 100000;
  for (Unit* unit : board->units) unit->maxHp = unit->hp = 1e15;
}

void BM_FrameEightAgainstTwentyThree(benchmark::State& state) {
  bench::BattleWorld::Options options;
  options.richLevel = 300;
  options.joined = 8;
  bench::BattleWorld world(options);
  BattleBoard* board = world.board();
  board->wave.enemyTotal = 100000;
  while (true) {
    int enemies = 0;
    for (Unit* unit : board->units) enemies += unit->currentSide == 2 && unit->isAlive;
    if (enemies >= 23) break;
    board->addJoinEnemy(51 + enemies % 20, 300);
  }
  makeEndless(board);
  timeFrames(state, world);
}
BENCHMARK(BM_FrameEightAgainstTwentyThree)->Unit(benchmark::kMicrosecond);

void BM_FrameManyFighters(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  bench::BattleWorld::Options options;
  options.lowEffect = state.range(1) != 0;
  options.richLevel = 300;
  options.joined = 0;  // the roster waits on the bench; the fighters below are placed directly
  bench::BattleWorld world(options);
  BattleBoard* board = world.board();
  board->wave.enemyTotal = 100000;
  for (int i = 0; i < fighters / 2; ++i) {
    UnitDataInfo r = world.record(1 + i % 25, 300);
    r.isJoined = true;
    r.unitId = 20000 + i;
    board->addJoinUnit(r, 1, true, true);
    board->addJoinEnemy(51 + i % 30, 300);
  }
  makeEndless(board);
  timeFrames(state, world);
  state.counters["fighters"] = fighters;
}
BENCHMARK(BM_FrameManyFighters)
    ->ArgsProduct({{50, 100, 200, 400, 800}, {0, 1}})
    ->ArgNames({"fighters", "low_effect"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
