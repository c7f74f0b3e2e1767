#include <gtest/gtest.h>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/director/Application.h"
#include "engine/director/HeadlessLoop.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class QuietApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// Counts itself out when the last reference goes.
class Counted : public Ref {
 public:
  bool init() { return true; }
  ~Counted() override { ++gone; }
  static inline int gone = 0;
};

using HeadlessLoopTest = EngineTest;

// A loop that stops right after its hook must not leave what the hook autoreleased in the pool,
// where nothing would ever release it.
TEST_F(HeadlessLoopTest, WhatTheHookAutoreleasesIsReleasedEvenWhenTheLoopStopsRightAfter) {
  QuietApp app;
  Counted::gone = 0;
  int made = 0;
  HeadlessLoopOptions loop;
  loop.frames = 3;
  loop.afterFrame = [&] {
    ASSERT_NE(engine::create<Counted>(), nullptr);
    ++made;
  };
  ASSERT_EQ(runHeadless(app, loop), 0);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(Counted::gone, 3);
}

}  // namespace
