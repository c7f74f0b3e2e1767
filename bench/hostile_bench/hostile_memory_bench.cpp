// Peak resident memory of the game through the hostile runs, against a target of 150 MiB: the
// headless kestor, started against a server that spoils every reply in one way, stopped with SIGTERM
// once it is in its loop (per hostility, as tests/host runs it); and the arena's hostile runs of
// tests/arena (every request path in every hostile way, and 100,000-row pages), each run alone in a
// process of its own as ctest runs it. The tests check what these runs do; this measures what they
// hold (counter peak_rss_kib). Each case is one run.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <iterator>
#include <optional>
#include <string>

#include "HostilePeer.h"
#include "engine/testing/PipedChild.h"
#include "engine/testing/TempDir.h"

namespace {

constexpr double kTargetKib = 150 * 1024;
constexpr auto kRunBound = std::chrono::minutes(5);

void report(benchmark::State& state, const engine::testing::PipedChild& child) {
  const double kib = static_cast<double>(child.peakKilobytes());
  state.counters["peak_rss_kib"] = kib;
  state.counters["target_kib"] = kTargetKib;
  state.counters["target_used_pct"] = 100.0 * kib / kTargetKib;
}

void BM_KestorAgainstAHostileServer(benchmark::State& state) {
  const auto hostility = hostile_peer::kHostilities[state.range(0)];
  state.SetLabel(hostile_peer::hostilityName(hostility));
  hostile_peer::HostilePeer hostile;
  if (!hostile.listening()) return state.SkipWithError("the hostile server does not listen");
  hostile.setHostility(hostility);
  for (auto _ : state) {
    engine::testing::TempDir dir;
    engine::testing::PipedChild game;
    const uint64_t answered = hostile.answered();
    if (!game.start({KESTOR_BINARY, "--headless", "--data-dir", dir.file("data"), "--time-server", hostile.baseUrl(),
                     "--game-server", hostile.baseUrl(), "--seed", "7"})) {
      return state.SkipWithError("kestor did not start");
    }
    // The server-time request of the start has been answered: the game is in its loop.
    if (!hostile.waitAnswered(answered + 1, std::chrono::seconds(60))) return state.SkipWithError("no request came");
    game.signal(SIGTERM);
    if (game.waitForExit(kRunBound) != std::optional<int>(0)) return state.SkipWithError("kestor did not end cleanly");
    report(state, game);
  }
}
BENCHMARK(BM_KestorAgainstAHostileServer)
    ->DenseRange(0, static_cast<int>(std::size(hostile_peer::kHostilities)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ArenaHostileRun(benchmark::State& state, const char* test) {
  for (auto _ : state) {
    engine::testing::PipedChild run;
    if (!run.start({ARENA_TESTS_BINARY, std::string("--gtest_filter=HostilePeerRunTest.") + test})) {
      return state.SkipWithError("the arena tests did not start");
    }
    if (run.waitForExit(kRunBound) != std::optional<int>(0)) return state.SkipWithError("the hostile run failed");
    report(state, run);
  }
}
BENCHMARK_CAPTURE(BM_ArenaHostileRun, every_path, "EveryPathInEveryHostileWayKeepsTheCurrenciesAndTheBounds")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ArenaHostileRun, huge_pages, "AHugePageKeepsTheRowsAskedForAndTheListItsBound")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
