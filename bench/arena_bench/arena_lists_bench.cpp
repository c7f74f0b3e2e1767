// The arena's ranking list at the size of the largest channel (500 rows, each a record bar in its
// own button menu), headless: appending the last page of 50 rows, which happens within one frame,
// against the 16.7 ms of a 60 Hz frame; and one frame of the player dragging the full list, against
// a target of 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "arena/RankerListLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/InputHelpers.h"
#include "model/player/UserData.h"
#include "headless_game.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kDragTargetMs = 1.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kWidth = 640, kHeight = 1136;
constexpr int kChannelRanks = 500;
constexpr int kPage = 50;

// A headless director running an empty scene, with the art on the search path and the player state
// holding `entries` ranking entries.
class ArenaWorld {
 public:
  ArenaWorld() {
    bench::HeadlessGame::useDesign(kWidth, kHeight);
    UserData* user = UserData::getInstance();
    user->server_addr = "http://game.test/";
    user->arenaNickname = "me";
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    step();
  }

  // A ranking list of the largest channel in the scene, holding `rows` rows built page by page.
  RankerListLayer* addList(int rows) {
    auto* list = new RankerListLayer();
    list->init();
    list->channelFirstRank = 501;
    list->channelRankCount = kChannelRanks;
    list->pageSize = kPage;
    scene_->addChild(list, 10);
    list->release();
    UserData::getInstance()->arenaRankList.clear();
    while (list->loadedCount < rows) appendPage(list);
    return list;
  }
  static void appendPage(RankerListLayer* list) {
    std::vector<ArenaSimpleUserInfo>& ranks = UserData::getInstance()->arenaRankList;
    for (int i = 0; i < kPage; ++i) {
      ArenaSimpleUserInfo entry;
      entry.ranking = 501 + static_cast<int>(ranks.size());
      entry.nickname = "player" + std::to_string(ranks.size());
      entry.greeting = "good luck";
      entry.countryCode = "us";
      ranks.push_back(entry);
    }
    list->reloadRankerList(kPage);
  }
  void removeList(RankerListLayer* list) { scene_->removeChild(list, true); }
  static void step() { engine::Director::getInstance()->stepFrame(kFrame); }

 private:
  bench::HeadlessGame game_;
  engine::Scene* scene_ = nullptr;
};

void report(benchmark::State& state, double totalMs, double targetMs) {
  const double runs = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["ms"] = totalMs / runs;
  state.counters["target_ms"] = targetMs;
  state.counters["target_used_pct"] = 100.0 * totalMs / runs / targetMs;
}

// The reply to the channel's last page: 50 rows built onto the 450 already there.
void BM_RankListLastPage(benchmark::State& state) {
  ArenaWorld world;
  double totalMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RankerListLayer* list = world.addList(kChannelRanks - kPage);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    ArenaWorld::appendPage(list);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (list->rows.size() != static_cast<size_t>(kChannelRanks)) state.SkipWithError("the page was not appended");
    world.removeList(list);
    state.ResumeTiming();
  }
  report(state, totalMs, kFrameBudgetMs);
}

// One frame of a drag over the full list: the move reaches every row's button menu, then the list
// follows the finger and the frame runs.
void BM_RankListDragFrame(benchmark::State& state) {
  ArenaWorld world;
  RankerListLayer* list = world.addList(kChannelRanks);
  const engine::Vec2 at(kWidth / 2.f, kHeight / 2.f);
  engine::testing::touchBegan(at);
  float y = at.y;
  float dy = 4;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (y > kHeight - 100 || y < 100) dy = -dy;
    y += dy;
    engine::testing::touchMoved(engine::Vec2(at.x, y));
    list->touchMoveCheck(engine::Vec2(0, dy));
    ArenaWorld::step();
  }
  report(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), kDragTargetMs);
  engine::testing::touchEnded(engine::Vec2(at.x, y));
  state.counters["rows"] = static_cast<double>(list->rows.size());
}

BENCHMARK(BM_RankListLastPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RankListDragFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
