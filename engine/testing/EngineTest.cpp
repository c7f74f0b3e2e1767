#include "engine/testing/EngineTest.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"

namespace engine::testing {

namespace {
// Frames and textures registered by one test must not be seen by the next.
void clearCaches() {
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
}
}  // namespace

void EngineTest::SetUp() {
  Director::destroyInstance();
  clearCaches();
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
  clearCaches();
}

void EngineTest::tick(float seconds) {
  const int n = std::max(1, static_cast<int>(std::lround(seconds / FRAME)));
  frames(n);
}

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i) director()->stepFrame(FRAME);
}

}  // namespace engine::testing
