// One frame of the main screen in a stage battle with 8 own units and the units tab open (the rows'
// per-frame refresh included): headless, against a target of 0.3 ms, and the same frame drawn
// offscreen on OpenGL, against the 16.7 ms of a 60 Hz frame. The tab view holds the end of the
// stage, so the screen stays on the same fight however long the benchmark runs. The items tab and the
// detail panel's inventory page, each over a full inventory of 450 icons, run against the same
// headless target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "battle/BattleBoard.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"
#include "model/player/UserData.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "scene/BattleScene.h"
#include "headless_game.h"

namespace {

using engine::OffscreenCanvas;

constexpr float kFrame = 1.f / 60.f;
constexpr double kHeadlessTargetMs = 0.3;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWidth = 640, kHeight = 1136;
constexpr int kOwnUnits = 8;

// A headless game on the main screen's stage battle, a few seconds into the fight, a tab open
// (the units tab unless told), with as many stored items as asked for.
class MainScreenWorld {
 public:
  explicit MainScreenWorld(int tab = 0, int items = 0) {
    using namespace engine;
    Random::seed(20261227);
    CRandom::srand(20261227);
    bench::HeadlessGame::useDesign(kWidth, kHeight);
    UserData* user = UserData::getInstance();
    user->SceneMode = BattleScene::kModeStageBattle;
    user->tutorialStep = 100;
    const int classes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = static_cast<int>(user->unitList.size()); i < kOwnUnits; ++i) {
      user->unitList.push_back(user->getNewUnitDataInfo(classes[i], 0, "bench"));
    }
    for (UnitDataInfo& record : user->unitList) record.isJoined = true;
    user->itemList.clear();
    for (int i = 0; i < items; ++i) {
      ItemDataInfo item;
      item.part = 1 + i % 4;
      item.grade = 1 + i % 10;
      item.itemCode = item.part == 4 ? 41000 + 1 + i % 50 : item.part * 10000 + item.grade * 1000 + 1 + i % 17;
      item.reqLevel = 1 + i;
      item.attack = 10 + i;
      user->itemList.push_back(item);
    }
    Scene* scene = BattleScene::createScene();
    screen_ = dynamic_cast<BattleScene*>(scene->getChildren().front());
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 5 * 60; ++i) step();
    screen_->showTapMenuContents(true, tab);
    step();
  }
  static void step() { engine::Director::getInstance()->stepFrame(kFrame); }
  BattleScene* screen() const { return screen_; }

 private:
  bench::HeadlessGame game_;
  BattleScene* screen_ = nullptr;
};

void report(benchmark::State& state, std::chrono::steady_clock::time_point start, double targetMs) {
  const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["frame_ms"] = ms;
  state.counters["target_ms"] = targetMs;
  state.counters["target_used_pct"] = 100.0 * ms / targetMs;
}

// The whole frame of the game: input, the main screen's update, the board's, timers and actions.
void BM_MainScreenFrame_Headless(benchmark::State& state) {
  MainScreenWorld world;
  if (!world.screen() || !world.screen()->tabView.tabViewOpen) {
    state.SkipWithError("no main screen with the units tab open");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) MainScreenWorld::step();
  report(state, start, kHeadlessTargetMs);
  state.counters["own_units"] = world.screen()->board->getUnitCount();
}

// The same frame with the items tab open over a full inventory of 450 icons.
void BM_ItemsTabFrame_Headless(benchmark::State& state) {
  constexpr int kFullInventory = 450;
  MainScreenWorld world(1, kFullInventory);
  BattleScene* screen = world.screen();
  if (!screen || !screen->tabView.tabViewOpen || !screen->tabView.tabLists[1] ||
      static_cast<int>(screen->tabView.tabLists[1]->itemIcons.size()) != kFullInventory) {
    state.SkipWithError("no main screen with a full items tab open");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) MainScreenWorld::step();
  report(state, start, kHeadlessTargetMs);
  state.counters["item_icons"] = static_cast<double>(screen->tabView.tabLists[1]->itemIcons.size());
}

// The main screen's own per-frame refresh alone (rows, cooldowns, cards, ether, labels).
void BM_MainScreenUpdateOnly(benchmark::State& state) {
  MainScreenWorld world;
  BattleScene* screen = world.screen();
  if (!screen) {
    state.SkipWithError("no main screen");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) screen->update(kFrame);
  report(state, start, kHeadlessTargetMs);
}

// The same frame, then drawn offscreen by OpenGL and read back.
void BM_MainScreenFrame_OpenGl(benchmark::State& state) {
  MainScreenWorld world;
  auto canvas = OffscreenCanvas::create(kWidth, kHeight, OffscreenCanvas::Kind::OpenGL);
  if (!canvas || canvas->kind() != OffscreenCanvas::Kind::OpenGL) {
    state.SkipWithError("no OpenGL canvas here");
    return;
  }
  auto* director = engine::Director::getInstance();
  canvas->renderer().drawFrame(*director);
  const long calls = canvas->renderer().batch().callsMade();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    MainScreenWorld::step();
    canvas->renderer().drawFrame(*director);
    // The pixels are read back so that the GPU has really drawn the frame.
    benchmark::DoNotOptimize(canvas->readPixels().rgba.data());
  }
  report(state, start, kBudgetMs);
  const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["sdl_calls_per_frame"] = double(canvas->renderer().batch().callsMade() - calls) / frames;
}

// The frame with the unit detail panel up on its inventory page over a full inventory of 450 icons.
void BM_InventoryPageFrame_Headless(benchmark::State& state) {
  constexpr int kFullInventory = 450;
  MainScreenWorld world(0, kFullInventory);
  BattleScene* screen = world.screen();
  if (screen && screen->tabView.tabLists[0] && !screen->tabView.tabLists[0]->menuObjList.empty()) {
    screen->openUnitDetail(screen->tabView.tabLists[0]->menuObjList.at(0));
    for (int i = 0; i < 60; ++i) MainScreenWorld::step();
  }
  const ItemListLayer* page = screen && screen->detailPanel ? screen->detailPanel->itemList() : nullptr;
  if (!page || !screen->detailPanel->isOpen || static_cast<int>(page->itemIcons.size()) != kFullInventory) {
    state.SkipWithError("no detail panel open on a full inventory page");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) MainScreenWorld::step();
  report(state, start, kHeadlessTargetMs);
  state.counters["item_icons"] = static_cast<double>(page->itemIcons.size());
}

BENCHMARK(BM_MainScreenFrame_Headless)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_InventoryPageFrame_Headless)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ItemsTabFrame_Headless)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MainScreenUpdateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MainScreenFrame_OpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
