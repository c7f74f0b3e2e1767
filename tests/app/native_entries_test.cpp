/*
 * Calls the entry functions meant for the host and judges them by what they leave behind. The
 * first test ends the game with a setting still unsaved and looks at the director, the exit count
 * and the settings. The second sends the notices once with no player state built and repeats the
 * reward with one in place, comparing the state before and after. It installs a test HTTP
 * transport first and removes it last, after the player state and the tables are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/NativeEntries.h"
#include "engine/io/Settings.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/save/FileOperation.h"

namespace {

using NativeEntriesTest = engine::testing::EngineTest;

TEST_F(NativeEntriesTest, GameEndEndsTheEngineWithTheSettingsWritten) {
  // Leaves a change pending, so the check below shows that ending the game wrote it out.
  engine::Settings::instance().setBool("se_on", false);
  gameEndProcess();
  EXPECT_TRUE(director()->isEnding());
  EXPECT_EQ(exitCalls(), 1);
  EXPECT_FALSE(engine::Settings::instance().hasPendingChanges());
  // Running on after the end must not ask for a second exit.
  frames(5);
  EXPECT_EQ(exitCalls(), 1);
}

// The host's sign-in, ad reward and ad-ready notices are accepted and change nothing: no player
// state is made or touched, nothing is written, the engine runs on.
TEST_F(NativeEntriesTest, TheHostsNoticesAreAcceptedAndChangeNothing) {
  engine::testing::TestHttpTransport http;
  http.install();
  UserData::releaseInstance();
  signInResult(true);
  signInResult(false);
  adReady(true);
  adReady(false);
  adReward();
  frames(2);
  EXPECT_FALSE(director()->isEnding());
  EXPECT_FALSE(engine::Settings::instance().hasPendingChanges());
  EXPECT_FALSE(std::filesystem::exists(FileOperation::getFilePath(1))) << "no player state was made for them";

  // Built only now, since the checks above need the notices to arrive while no player state
  // exists.
  UserData* user = UserData::getInstance();
  user->setGold(77.0);
  const std::vector<int32_t> before = user->getArenaSaveData();
  adReward();
  EXPECT_EQ(user->getGold(), 77.0);
  EXPECT_EQ(user->getArenaSaveData(), before);
  EXPECT_EQ(UserData::getInstance(), user);
  UserData::releaseInstance();
  DataManager::destroyInstance();
  http.uninstall();
}

}  // namespace
