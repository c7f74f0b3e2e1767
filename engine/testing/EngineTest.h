#pragma once
// The engine's test fixture: a fresh headless director per test with a stepped clock.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.f / 60.f;

  void SetUp() override;
  void TearDown() override;

  Director* director() const { return Director::getInstance(); }
  // The scene every test starts with, already running.
  Scene* scene() const { return scene_; }
  // Runs whole frames of 1/60 s covering the given seconds (at least one frame).
  void tick(float seconds);
  void frames(int count);
  // Number of times the exit handler was called by Director::end().
  int exitCalls() const { return exitCalls_; }

 private:
  Scene* scene_ = nullptr;
  int exitCalls_ = 0;
};

}  // namespace engine::testing
