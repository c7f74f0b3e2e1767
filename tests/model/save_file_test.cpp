// Save slots on disk: writing, the choice of slot at loading, and what becomes of damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/io/Settings.h"
#include "model/save/SaveFormat.h"
#include "userdata_test_support.h"

namespace {

namespace fs = std::filesystem;
using userdata_test::fullItem;
using userdata_test::fullUnit;

class SaveFileTest : public userdata_test::UserDataTest {
 protected:
  // A player state with every saved field away from its new-game value and a full roster.
  static void fill(UserData& u, double gold) {
    u.setGold(gold);
    u.setOrbs(987654321.0);
    u.setCrystal(-1.5e9);
    u.setLastDungeonCount(37);
    u.resumeBattle = true;
    u.openboxCount = 12;
    u.chargeLastDate = 20000000;
    u.currentState = 7;
    u.currentStage = 3;
    u.currentWave = 22;
    u.rosterCount = 32;
    u.baseEtherCapacity = 1500;
    u.towerHitPoints = 12000;
    u.stageClearWaves.fill(10);
    u.stageClearWaves[84] = -1;
    u.classCardCounts[12][4] = 8;
    u.globalSkillCastTime = {9, 8, 7, 6, 5, 4, 3, 2};
    u.tutorialStep = 100;
    u.subEventPieces = 4;
    u.miningPieces = 5;
    u.arenaLeague = 3;
    u.rebirthCounter = 6;
    u.boxesOpened = 77;
    u.questsRewarded = 88;
    u.wavesCleared = 999;
    u.itemList.clear();
    for (int i = 0; i < 40; ++i) u.itemList.push_back(fullItem(1 + i % 4, i));
    u.unitList.clear();
    for (int i = 0; i < 32; ++i) u.unitList.push_back(fullUnit(10001 + i, 1 + i % 25, "Unit \xC3\xA9" + std::to_string(i)));
    u.nextUnitId = 10033;
    u.subBossLevels[1][1] = 9;
    u.questList = {{1, 4, 12.0}, {2, 3, 2.0}, {3, 1, 0.0}, {4, 2, 1.0}, {9, 1, 3.0}, {104, 1, 0.0}};
    u.reservedText = "kestor";
    u.arenaAccount = "account-123";
    u.arenaNickname = "Nick";
    u.arenaGreeting = "\xEC\x95\x88\xEB\x85\x95";
    u.countryCode = "kr";
  }

  static int savedSize() { return engine::Settings::instance().getInt(DataManager::KEY_SAVE_DATA_SIZE, -1); }

  // Every "<slot name>.bad.<n>" beside the slots, by name.
  std::vector<std::string> setAside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".bad.") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A fresh player state loaded from the files as they are.
  static std::unique_ptr<UserData> loaded(bool* ok = nullptr) {
    auto u = std::make_unique<UserData>();
    const bool result = u->loadGame();
    if (ok) *ok = result;
    return u;
  }
};

TEST_F(SaveFileTest, SaveLoadSaveGivesTheSameBytes) {
  UserData u;
  fill(u, 1234567890123.0);
  ASSERT_TRUE(u.saveGame(1));
  const std::vector<char> first = slotBytes(1);
  EXPECT_EQ(savedSize(), static_cast<int>(first.size()));

  bool ok = false;
  auto back = loaded(&ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(back->getGold(), 1234567890123.0);
  EXPECT_EQ(back->getCrystal(), -1.5e9);
  EXPECT_EQ(back->getLastDungeonCount(), 37);
  EXPECT_EQ(back->unitList.size(), 32u);
  EXPECT_EQ(back->arenaGreeting, u.arenaGreeting);
  ASSERT_TRUE(back->saveGame(1));
  EXPECT_EQ(slotBytes(1), first);
}

TEST_F(SaveFileTest, TheSaveStampsTheCorrectedClock) {
  UserData u;
  u.serverTimeOffset = 90;
  ASSERT_TRUE(u.saveGame(1));
  EXPECT_EQ(u.lastLocalTime, START_TIME);
  EXPECT_EQ(u.chargeLastTime, START_TIME + 90 - UserData::kTimeBase);
}

TEST_F(SaveFileTest, FieldsTheFileDoesNotKeepStartFromTheNewGame) {
  UserData u;
  fill(u, 5.0);
  u.serverTimeOffset = 3600;
  u.SceneMode = 3;
  u.win = 10;
  u.point = 1200;
  u.server_addr = "http://127.0.0.1/";
  u.newDayFlag = true;
  u.stageWaveCount = 30;
  u.rewardItemList = {1, 2, 13};
  ASSERT_TRUE(u.saveGame(1));
  auto back = loaded();
  EXPECT_EQ(back->serverTimeOffset, 0);
  EXPECT_EQ(back->SceneMode, 0);
  EXPECT_EQ(back->win, 0);
  EXPECT_EQ(back->point, 0);
  EXPECT_EQ(back->server_addr, "");
  EXPECT_FALSE(back->newDayFlag);
  EXPECT_EQ(back->stageWaveCount, 0);
  EXPECT_TRUE(back->rewardItemList.empty());
  EXPECT_EQ(back->lastLocalTime, START_TIME);  // the load reads the device clock
}

TEST_F(SaveFileTest, TheFirstStartWritesTheNewGameAndTheNextOneLoadsIt) {
  ASSERT_FALSE(fs::exists(slotPath(1)));
  UserData* u = UserData::getInstance();
  EXPECT_TRUE(u->newGameFlag);
  ASSERT_TRUE(fs::exists(slotPath(1)));
  EXPECT_FALSE(fs::exists(slotPath(2)));
  EXPECT_EQ(savedSize(), static_cast<int>(slotBytes(1).size()));
  EXPECT_EQ(UserData::getInstance(), u);

  u->newGameFlag = false;
  u->setGold(42);
  ASSERT_TRUE(u->saveGame(1));
  UserData::releaseInstance();
  UserData* again = UserData::getInstance();
  EXPECT_FALSE(again->newGameFlag);  // from the file
  EXPECT_EQ(again->getGold(), 42.0);
  EXPECT_TRUE(setAside().empty());
}

// Every write is whole and every length is checked, so a usable slot 1 is the newest save however
// short it is; the recorded length is still written but no longer decides.
TEST_F(SaveFileTest, AUsableSlot1IsChosenWhateverItsLength) {
  UserData u;
  fill(u, 200.0);
  ASSERT_TRUE(u.saveGame(2));
  const int second = savedSize();
  u.unitList.resize(3);  // a shorter slot 1, written later
  u.setGold(100.0);
  ASSERT_TRUE(u.saveGame(1));
  EXPECT_EQ(savedSize(), static_cast<int>(slotBytes(1).size()));
  EXPECT_LT(savedSize(), second);
  EXPECT_EQ(loaded()->getGold(), 100.0);

  // Slot 2 longer and written last: slot 1 is still the game.
  u.unitList.resize(32, u.unitList[0]);
  u.setGold(300.0);
  ASSERT_TRUE(u.saveGame(2));
  EXPECT_GT(savedSize(), static_cast<int>(slotBytes(1).size()));
  EXPECT_EQ(loaded()->getGold(), 100.0);

  // Slot 2 stands in only when slot 1 is gone, and a new game only when both are.
  fs::remove(slotPath(1));
  bool ok = false;
  EXPECT_EQ(loaded(&ok)->getGold(), 300.0);
  EXPECT_TRUE(ok);
  fs::remove(slotPath(2));
  loaded(&ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(setAside().empty());
}

// A shorter slot 1 renamed into place, then the process killed before "saveDataSize" reached the
// settings file: the next start must take that slot 1, not the older slot 2.
TEST_F(SaveFileTest, AShorterSlot1WhoseSizeNeverReachedTheSettingsIsStillChosen) {
  UserData u;
  fill(u, 200.0);
  ASSERT_TRUE(u.saveGame(2));
  ASSERT_TRUE(u.saveGame(1));
  const int longer = savedSize();
  u.unitList.resize(2);
  u.setGold(100.0);
  const std::string settingsFile = engine::Settings::instance().getFilePath();
  engine::Files::setWriteErrorForTesting(
      [&](engine::Files::WriteStep, const std::string& path) { return path == settingsFile ? EIO : 0; });
  EXPECT_TRUE(u.saveGame(1)) << "the slot itself was written";
  engine::Files::setWriteFaultForTesting(nullptr);
  engine::Settings::instance().load(dataDir());  // the next start: what is on disk
  ASSERT_EQ(savedSize(), longer);
  ASSERT_LT(slotBytes(1).size(), static_cast<size_t>(longer));
  EXPECT_EQ(loaded()->getGold(), 100.0);
  EXPECT_TRUE(setAside().empty());
}

TEST_F(SaveFileTest, ASlot1CutAtAnyBlockFallsBackOnlyWhenItsStructureFails) {
  UserData u;
  fill(u, 200.0);
  u.unitList.resize(4);  // every cut of a smaller save
  ASSERT_TRUE(u.saveGame(2));
  u.setGold(100.0);
  ASSERT_TRUE(u.saveGame(1));
  const std::vector<char> whole = slotBytes(1);
  // The last 101 values (100 reserved zeros and 2017) are not read.
  const size_t readEnd = (encodeSaveContent(u.toSaveContent()).size() - 101) * 4;
  for (size_t length = 0; length < whole.size(); length += 16) {
    SCOPED_TRACE(length);
    const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
    writeFile(slotPath(1), cut);
    bool ok = false;
    EXPECT_EQ(loaded(&ok)->getGold(), length >= readEnd ? 100.0 : 200.0);
    EXPECT_TRUE(ok);
    // The cut file is either still in slot 1 (whole up to its texts) or set aside, byte for byte.
    if (fs::exists(slotPath(1))) {
      EXPECT_EQ(slotBytes(1), cut);
    } else {
      ASSERT_EQ(setAside().size(), 1u);
      EXPECT_EQ(readFile(dataDir() + "/" + setAside()[0]), cut);
      fs::remove(dataDir() + "/" + setAside()[0]);
    }
  }
}

TEST_F(SaveFileTest, ACutSlot1WithoutSlot2LoadsOnlyWhenItsStructureHolds) {
  UserData u;
  fill(u, 100.0);
  u.unitList.resize(4);
  ASSERT_TRUE(u.saveGame(1));
  const std::vector<char> whole = slotBytes(1);
  // The last 101 values (100 reserved zeros and 2017) are not read.
  const size_t readEnd = (encodeSaveContent(u.toSaveContent()).size() - 101) * 4;
  for (size_t length = 0; length < whole.size(); length += 16) {
    SCOPED_TRACE(length);
    writeFile(slotPath(1), std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(length)));
    bool ok = false;
    loaded(&ok);
    EXPECT_EQ(ok, length >= readEnd);
    EXPECT_EQ(setAside().size(), ok ? 0u : 1u);
    for (const std::string& name : setAside()) fs::remove(dataDir() + "/" + name);
  }
}

TEST_F(SaveFileTest, DamagedSlotsAreSetAsideBeforeTheNewGameIsWritten) {
  std::mt19937 noise(7);
  std::vector<char> garbage(1600);
  for (char& c : garbage) c = static_cast<char>(noise());
  writeFile(slotPath(1), garbage);
  writeFile(slotPath(2), std::vector<char>(garbage.begin(), garbage.begin() + 40));
  UserData* u = UserData::getInstance();
  EXPECT_TRUE(u->newGameFlag);
  EXPECT_EQ(setAside(), (std::vector<std::string>{"kestor_saveData.sav.bad.1", "kestor_tempData.sav.bad.1"}));
  EXPECT_EQ(readFile(dataDir() + "/kestor_saveData.sav.bad.1"), garbage);
  EXPECT_TRUE(loaded()->newGameFlag);  // slot 1 now holds the new game

  // Another damaged slot 1 later: the earlier copy is kept and the number is not used again.
  UserData::releaseInstance();
  writeFile(slotPath(1), std::vector<char>(garbage.begin(), garbage.begin() + 39));
  UserData::getInstance();
  EXPECT_EQ(setAside(), (std::vector<std::string>{"kestor_saveData.sav.bad.1", "kestor_saveData.sav.bad.2",
                                                  "kestor_tempData.sav.bad.1"}));
  EXPECT_EQ(readFile(dataDir() + "/kestor_saveData.sav.bad.1"), garbage);
}

TEST_F(SaveFileTest, ASaveUnderAnotherKeyIsKeptAsideAndOpensWithItsKey) {
  UserData u;
  fill(u, 777.0);
  ASSERT_TRUE(u.saveGame(1));
  const std::vector<char> original = slotBytes(1);

  setenv("KESTOR_SAVE_KEY", "a-different-key", 1);
  UserData* fresh = UserData::getInstance();
  EXPECT_TRUE(fresh->newGameFlag);
  EXPECT_EQ(fresh->getGold(), 0.0);
  ASSERT_EQ(setAside(), std::vector<std::string>{"kestor_saveData.sav.bad.1"});
  const std::vector<char> kept = readFile(dataDir() + "/kestor_saveData.sav.bad.1");
  EXPECT_EQ(kept, original);

  unsetenv("KESTOR_SAVE_KEY");
  const auto values = decipherSaveFile(kept);
  ASSERT_TRUE(values);
  const auto content = decodeSaveContent(*values);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->gold, 777.0);
}

TEST_F(SaveFileTest, AnInterruptedWriteKeepsTheLastGoodSave) {
  UserData u;
  fill(u, 100.0);
  ASSERT_TRUE(u.saveGame(1));
  const std::vector<char> good = slotBytes(1);
  const int goodSize = savedSize();
  u.unitList.resize(2);  // another length, so a changed setting would show
  for (auto step : {engine::Files::WriteStep::Open, engine::Files::WriteStep::Write,
                    engine::Files::WriteStep::Sync, engine::Files::WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    u.setGold(999.0);
    engine::Files::setWriteFaultForTesting([step](engine::Files::WriteStep s) { return s == step; });
    EXPECT_FALSE(u.saveGame(1));
    engine::Files::setWriteFaultForTesting(nullptr);
    EXPECT_EQ(slotBytes(1), good);
    EXPECT_EQ(savedSize(), goodSize);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dataDir())) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"kestor_saveData.sav", "settings.json"}));
    EXPECT_EQ(loaded()->getGold(), 100.0);
  }
}

TEST_F(SaveFileTest, OnlySlotsOneAndTwoAreWritten) {
  UserData u;
  EXPECT_FALSE(u.saveGame(0));
  EXPECT_FALSE(u.saveGame(3));
  EXPECT_EQ(savedSize(), -1);
}

}  // namespace
