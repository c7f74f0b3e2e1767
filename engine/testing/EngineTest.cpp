/*
 * Gives each test a fresh engine: set-up replaces the director, caches, directories, clocks, seeds
 * and audio and starts a scene, and tear-down puts the shared state back. Tests then advance time
 * in whole frames, by seconds, by count or until a condition holds.
 */
#include "engine/testing/EngineTest.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/HeadlessAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Application.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/sheets/AssetKey.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"

namespace engine::testing {

namespace {
// Frames, textures and emitter files registered by one test must not be seen by the next.
void clearCaches() {
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  ParticleConfigCache::destroyInstance();
  forgetAssetKeys();
}
}  // namespace

void EngineTest::SetUp() {
  // Repeated here although tear-down does it too, so a test also starts fresh after code that ran
  // outside this fixture.
  Director::destroyInstance();
  clearCaches();
  dataDir_ = std::make_unique<TempDir>();
  Files::instance().setWritablePath(dataDir_->path());
  assetDir_ = std::make_unique<TempDir>();
  savedSearchPaths_ = Files::instance().getSearchPaths();
  std::vector<std::string> searchPaths{assetDir_->path()};
  searchPaths.insert(searchPaths.end(), savedSearchPaths_.begin(), savedSearchPaths_.end());
  Files::instance().setSearchPaths(std::move(searchPaths));
  Settings::instance().load(dataDir_->path());
  Clock::setFixedTime(START_TIME);
  // The same instant in nanoseconds: about 1.77e18, which still fits a signed 64-bit integer.
  Clock::setFixedNanoseconds(START_TIME * 1000000000LL);
  Random::seed(SEED);
  CRandom::unpinSeed();
  CRandom::srand(SEED);
  audio_ = &HeadlessAudio::install();
  director()->setExitHandler([this] { ++exitCalls_; });
  scene_ = Scene::create();
  director()->runWithScene(scene_);
  // scene_ is a bare pointer, so past this drain the scene lives on through the director that runs
  // it.
  AutoreleasePool::instance().drain();
}

void EngineTest::TearDown() {
  // A transfer still in flight must not call back into the next test.
  HttpClient::destroyInstance();
  Director::destroyInstance();
  // Frees what was autoreleased while the director went down, before the caches are dropped.
  AutoreleasePool::instance().drain();
  clearCaches();
  Clock::useSystemTime();
  // Restored before assetDir_ goes, so the search paths do not name a deleted directory.
  Files::instance().setSearchPaths(savedSearchPaths_);
  assetDir_.reset();
  dataDir_.reset();
}

Node* EngineTest::attached() const {
  Node* n = Node::create();
  scene_->addChild(n);
  return n;
}

void EngineTest::tick(float seconds) {
  // Rounds to the nearest frame: 0.1 s is 6 frames, 0.02 s (1.2 frames) is 1, and zero still steps
  // one.
  const int n = std::max(1, static_cast<int>(std::lround(seconds / FRAME)));
  frames(n);
}

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i) director()->stepFrame(FRAME);
}

void EngineTest::framesUntil(const std::function<bool()>& done, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    // A fatal assertion returns from this function only, so the calling test carries on unless it
    // checks for the failure.
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << what;
    frames(1);
    std::this_thread::yield();
  }
}

void EngineTest::enterBackground() {
  // Without an application the hook is skipped, but the settings are still written.
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
  // As the window backend does: the settings are written on the way to the background.
  director()->flushSettings();
}

void EngineTest::enterForeground() {
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine::testing
