/*
 * Checks the status line against player state and engine time, and the frame-rate text against
 * fixed readings. The first test changes singletons and so needs the engine fixture; the second
 * passes its reading in directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "StatusLine.h"
#include "engine/testing/EngineTest.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {

class StatusLineTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Drops the player state before the base class's teardown, so the gold and the dead unit set
    // here do not reach a later test.
    UserData::releaseInstance();
    DataManager::destroyInstance();
    EngineTest::TearDown();
  }
};

TEST_F(StatusLineTest, NamesSceneProgressGoldAndLivingUnits) {
  UserData* user = UserData::getInstance();
  user->currentState = 3;
  user->currentStage = 2;
  user->currentWave = 17;
  user->setGold(1234567);
  user->unitList.front().isAlive = false;
  tick(60.f);
  const std::string line = host::statusLine();
  EXPECT_NE(line.find("[1 min] scene Scene"), std::string::npos) << line;
  EXPECT_NE(line.find("stage 3-2-17"), std::string::npos) << line;
  // The expected text comes from convertNumber too, so this does not pin the number format itself.
  EXPECT_NE(line.find("gold " + DataManager::convertNumber(1234567)), std::string::npos) << line;
  const size_t total = user->unitList.size();
  EXPECT_NE(line.find("units alive " + std::to_string(total - 1) + "/" + std::to_string(total)), std::string::npos)
      << line;
}

TEST(FrameRateTextTest, TellsFramesASecondAndCpuAFrame) {
  struct Case {
    engine::FrameMeter::Reading reading;
    const char* text;
  };
  // Values are rounded, not cut: 7.6 gives 8 and 9.84 gives 9.8.
  const Case cases[] = {
      {{61.2, 9.84}, ", 61 fps, 9.8 ms CPU a frame"},
      {{7.6, 131.0}, ", 8 fps, 131.0 ms CPU a frame"},
      {{0.0, 0.0}, ", no frames drawn"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::frameRateText(c.reading), c.text);
}

}  // namespace
