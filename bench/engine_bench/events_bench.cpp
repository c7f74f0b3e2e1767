// Touch dispatch through 200 listeners: one tap (began + ended) through 200 scene-graph one-by-one
// listeners, none claiming, and through 200 where the last one asked claims it. One iteration is one
// touch, so the time shown is the time per touch.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void tapThrough200(benchmark::State& state, bool lastClaims) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  EventDispatcher* dispatcher = director->getEventDispatcher();
  int ended = 0;
  for (int i = 0; i < 200; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = EventListenerTouchOneByOne::create();
    // The first child is drawn first, so it is the last to hear a touch.
    const bool claims = lastClaims && i == 0;
    l->onTouchBegan = [claims](Touch*, Event*) { return claims; };
    l->onTouchEnded = [&ended](Touch*, Event*) { ++ended; };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
  }
  AutoreleasePool::instance().drain();
  const std::vector<TouchInput> at = {{0, Vec2(10, 10)}};
  for (auto _ : state) {
    dispatcher->dispatchTouches(TouchPhase::BEGAN, at);
    dispatcher->dispatchTouches(TouchPhase::ENDED, at);
  }
  if (lastClaims && ended != static_cast<int>(state.iterations())) state.SkipWithError("the claim was lost");
  Director::destroyInstance();
}

void BM_TouchDispatch200NoneClaims(benchmark::State& state) { tapThrough200(state, false); }
void BM_TouchDispatch200LastClaims(benchmark::State& state) { tapThrough200(state, true); }
BENCHMARK(BM_TouchDispatch200NoneClaims)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchDispatch200LastClaims)->Unit(benchmark::kMicrosecond);

}  // namespace
