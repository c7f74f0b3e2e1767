#pragma once
// The engine's test fixture: a fresh headless director per test with a stepped clock, a temporary
// data directory holding the settings, a temporary asset directory searched first, a fixed device
// clock, a seeded random engine and recorded audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TempDir.h"

namespace engine {
class HeadlessAudio;
}

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.f / 60.f;
  // The device clock every test starts at: 2026-03-02 12:00:00 UTC.
  static constexpr int64_t START_TIME = 1772452800;
  static constexpr uint32_t SEED = 20261227;

  void SetUp() override;
  void TearDown() override;

  Director* director() const { return Director::getInstance(); }
  // The scene every test starts with, already running.
  Scene* scene() const { return scene_; }
  // A new node added to that scene, so that its actions and updates run.
  Node* attached() const;
  // Runs whole frames of 1/60 s covering the given seconds (at least one frame).
  void tick(float seconds);
  void frames(int count);
  // Runs frames, yielding to other threads between them, until `done` holds: for what comes from a
  // peer's threads, where no fixed number of frames fits. Past a generous 120 s of wall clock it
  // fails the test with `what` and returns.
  void framesUntil(const std::function<bool()>& done, const std::string& what);
  // Number of times the exit handler was called by Director::end().
  int exitCalls() const { return exitCalls_; }
  // The writable data directory (settings, saves), without a trailing slash.
  const std::string& dataDir() const { return dataDir_->path(); }
  // An empty directory searched before the others for assets; files a test puts here are found by
  // name, as bundled assets are.
  const std::string& assetDir() const { return assetDir_->path(); }
  HeadlessAudio& audio() const { return *audio_; }
  // The application's background and foreground hooks, as the platform would call them.
  void enterBackground();
  void enterForeground();

 private:
  Scene* scene_ = nullptr;
  int exitCalls_ = 0;
  std::unique_ptr<TempDir> dataDir_;
  std::unique_ptr<TempDir> assetDir_;
  std::vector<std::string> savedSearchPaths_;
  HeadlessAudio* audio_ = nullptr;
};

}  // namespace engine::testing
