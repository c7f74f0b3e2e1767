#include "engine/testing/EngineTest.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"

namespace engine::testing {

void EngineTest::SetUp() {
  Director::destroyInstance();
  director()->setExitHandler([this] { ++exitCalls_; });
  scene_ = Scene::create();
  director()->runWithScene(scene_);
  AutoreleasePool::instance().drain();
}

void EngineTest::TearDown() {
  // A transfer still in flight must not call back into the next test.
  HttpClient::destroyInstance();
  Director::destroyInstance();
  AutoreleasePool::instance().drain();
}

void EngineTest::tick(float seconds) {
  const int n = std::max(1, static_cast<int>(std::lround(seconds / FRAME)));
  frames(n);
}

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i) director()->stepFrame(FRAME);
}

}  // namespace engine::testing
