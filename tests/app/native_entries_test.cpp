#include <gtest/gtest.h>

#include "app/NativeEntries.h"
#include "engine/io/Settings.h"
#include "engine/testing/EngineTest.h"

namespace {

using NativeEntriesTest = engine::testing::EngineTest;

TEST_F(NativeEntriesTest, GameEndEndsTheEngineWithTheSettingsWritten) {
  engine::Settings::instance().setBool("se_on", false);
  gameEndProcess();
  EXPECT_TRUE(director()->isEnding());
  EXPECT_EQ(exitCalls(), 1);
  EXPECT_FALSE(engine::Settings::instance().hasPendingChanges());
  frames(5);
  EXPECT_EQ(exitCalls(), 1);
}

}  // namespace
