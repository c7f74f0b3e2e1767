// 500 children whose z changes every frame, then one sort: the board re-sorts its fighters each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

void BM_ZOrderResort500(benchmark::State& state) {
  engine::Node* parent = engine::Node::create();
  parent->retain();
  std::vector<engine::Node*> kids;
  for (int i = 0; i < 500; ++i) {
    engine::Node* n = engine::Node::create();
    parent->addChild(n, 3000 - i * 3);
    kids.push_back(n);
  }
  parent->sortAllChildren();
  int frame = 0;
  for (auto _ : state) {
    // Fighters drift a little each frame: every z moves by a small amount.
    ++frame;
    for (size_t i = 0; i < kids.size(); ++i) {
      const int drift = static_cast<int>((i * 7 + frame) % 5) - 2;
      kids[i]->setLocalZOrder(3000 - static_cast<int>(i) * 3 + drift);
    }
    parent->sortAllChildren();
    benchmark::DoNotOptimize(parent->getChildren().data());
  }
  parent->release();
  engine::Director::destroyInstance();
}
BENCHMARK(BM_ZOrderResort500)->Unit(benchmark::kMicrosecond);

}  // namespace
