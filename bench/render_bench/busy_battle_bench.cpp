// The busiest stage battle of a strong roster as a window shows it: the game launched at 640 x 1136
// on a copy of the strong-roster save, in stage 8-4, thirty seconds into the fight, then drawn
// offscreen on OpenGL. One case draws that recorded frame again and again (what a still frame costs
// the renderer and the rasteriser), the other plays on and draws every frame. Both report a frame's
// SDL draw calls, quads (and of them those sampled nearest), render-target switches and the area its
// quads cover (in whole frames), the
// process's CPU milliseconds a frame (the rasteriser's threads included: run with LP_NUM_THREADS=1
// to see what one core does) and the texture memory the renderer holds. A third takes the fingerprint
// the window loop takes to learn that a frame is unchanged, on the same board.
//
// The save is bench/fixtures/strong (or the data directory KESTOR_STRONG_SAVE names).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/sdl/FrameFingerprint.h"
#include "engine/sdl/FrameMeter.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "headless_game.h"

namespace {

using engine::OffscreenCanvas;

constexpr int kWidth = 640, kHeight = 1136;
constexpr int kState = 8, kStage = 4;
constexpr uint32_t kSeed = 3;
constexpr int kWarmUpFrames = 30 * 60;
constexpr double kBudgetMs = 1000.0 / 60.0;

std::string strongSave() {
  const char* asked = std::getenv("KESTOR_STRONG_SAVE");
  return asked && *asked ? asked : KESTOR_SOURCE_DIR "/bench/fixtures/strong";
}

class BusyBattle {
 public:
  BusyBattle() {
    if (!std::filesystem::is_directory(strongSave())) return;
    engine::Random::seed(kSeed);
    engine::CRandom::pinSeed(kSeed);
    engine::View::setDefaultFrameSize(engine::Size(kWidth, kHeight));
    GameApp::setStartStage(kState, kStage);
    app_.initGLContextAttrs();
    launched_ = app_.applicationDidFinishLaunching();
    for (int i = 0; launched_ && i < kWarmUpFrames; ++i) step();
  }
  ~BusyBattle() { GameApp::setStartStage(0, 0); }
  bool launched() const { return launched_; }

  // A frame of the game, the device clock moving with it as in a seeded run.
  void step() {
    engine::Director* director = engine::Director::getInstance();
    director->stepFrame(1.f / 60.f);
    if (director->getTotalFrames() % 60 == 0) engine::Clock::advance(1);
  }

 private:
  bench::HeadlessGame game_{std::filesystem::is_directory(strongSave()) ? strongSave() : std::string()};
  GameApp app_;
  bool launched_ = false;
};

void drawBusyFrames(benchmark::State& state, bool playOn) {
  BusyBattle battle;
  if (!battle.launched()) {
    state.SkipWithError(("no strong-roster save at " + strongSave()).c_str());
    return;
  }
  auto canvas = OffscreenCanvas::create(kWidth, kHeight, OffscreenCanvas::Kind::OpenGL);
  if (!canvas || canvas->kind() != OffscreenCanvas::Kind::OpenGL) {
    state.SkipWithError("no OpenGL canvas here");
    return;
  }
  engine::Director* director = engine::Director::getInstance();
  engine::SdlRenderer& renderer = canvas->renderer();
  renderer.drawFrame(*director);  // the first uploads
  const long calls = renderer.batch().callsMade(), switches = renderer.clips().targetSwitches();
  const long quads = renderer.batch().quadsDrawn(), nearest = renderer.batch().nearestQuads();
  const double area = renderer.batch().areaDrawn();
  const double cpu = engine::FrameMeter::processCpuSeconds();
  for (auto _ : state) {
    if (playOn) battle.step();
    renderer.drawFrame(*director);
    // The pixels are read back so that the rasteriser has really drawn the frame.
    benchmark::DoNotOptimize(canvas->readPixels().rgba.data());
  }
  const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["draw_calls"] = double(renderer.batch().callsMade() - calls) / frames;
  state.counters["fill_screens"] = (renderer.batch().areaDrawn() - area) / frames / (double(kWidth) * kHeight);
  state.counters["quads"] = double(renderer.batch().quadsDrawn() - quads) / frames;
  state.counters["nearest_quads"] = double(renderer.batch().nearestQuads() - nearest) / frames;
  state.counters["target_switches"] = double(renderer.clips().targetSwitches() - switches) / frames;
  state.counters["cpu_ms"] = (engine::FrameMeter::processCpuSeconds() - cpu) * 1000.0 / frames;
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["texture_mb"] = double(renderer.textureBytes()) / 1e6;
}

void BM_BusyBattleRecordedFrame_OpenGl(benchmark::State& state) { drawBusyFrames(state, false); }
void BM_BusyBattlePlaying_OpenGl(benchmark::State& state) { drawBusyFrames(state, true); }
BENCHMARK(BM_BusyBattleRecordedFrame_OpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyBattlePlaying_OpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a still frame of that board costs a window: the fingerprint taken to learn that nothing
// changed (a paused board is this and the game's step). `still` is 1 when every take found the frame
// unchanged, as it must for a frame drawn again as it was.
void BM_BusyBattleStillFrame(benchmark::State& state) {
  BusyBattle battle;
  if (!battle.launched()) {
    state.SkipWithError(("no strong-roster save at " + strongSave()).c_str());
    return;
  }
  engine::Director* director = engine::Director::getInstance();
  engine::FrameFingerprint shown;
  shown.unchanged(*director, kWidth, kHeight);
  bool still = true;
  const double cpu = engine::FrameMeter::processCpuSeconds();
  for (auto _ : state) still = shown.unchanged(*director, kWidth, kHeight) && still;
  const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["cpu_ms"] = (engine::FrameMeter::processCpuSeconds() - cpu) * 1000.0 / frames;
  state.counters["still"] = still ? 1.0 : 0.0;
}
BENCHMARK(BM_BusyBattleStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
