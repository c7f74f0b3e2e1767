#pragma once
// Replies of the game server as the arena decoders meet them: JSON parsed from text, and snapshot
// texts written by the player state's own writer (so decoding is checked against the real layout).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/player/Records.h"
#include "model/player/UserData.h"

namespace arena_test {

// A player state writes the snapshots; building one starts a new game, which needs the engine.
class ArenaTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http_.install();
    DataManager::destroyInstance();
    UserData::releaseInstance();
  }
  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    http_.uninstall();
    EngineTest::TearDown();
  }

 private:
  engine::testing::TestHttpTransport http_;
};

inline engine::json::Document json(const std::string& text) {
  engine::json::Document doc;
  std::string error;
  EXPECT_TRUE(engine::json::parse(text, doc, &error)) << error << " in " << text;
  return doc;
}

// The JSON string literal of a snapshot text.
inline std::string quoted(const std::string& text) { return engine::json::quote(text); }

// A unit whose every value the tables know: a head, a weapon and an accessory, skills and a passive.
inline UnitDataInfo knownUnit(int32_t unitId, int32_t classId, const std::string& name) {
  UnitDataInfo u;
  for (size_t i = 0; i < u.classLevels.size(); ++i) u.classLevels[i] = static_cast<int32_t>(i + 1);
  u.classId = classId;
  u.level = 57;
  u.unitId = unitId;
  u.grade = 3;
  u.rebirthCount = 2;
  u.classChangeCount = 1;
  u.bonusStats = {2.5f, 1.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.f, 0.f, 12.25f};
  u.exp = 4567.0;
  u.classSkills = {71001, 71002};
  u.learnedSkills = {70000, 71001};
  u.inheritedSkills = {70000};
  u.activeSkills = {70000, 71002};
  u.passiveSkills = {73010};
  u.customName = name;
  u.equipment[0] = {false, 13001, 1, 0, 3, 12, 40, 0, {5, 6, 7, 8}, 0, 0, 0};
  u.equipment[2] = {false, 35003, 3, 2, 5, 20, 0, 90, {0, 0, 0, 0}, 3, 0, 73002};
  u.equipment[4] = {false, 41002, 4, 31, 2, 8, 0, 0, {0, 4, 0, 0}, 0, 2, 0};
  return u;
}

// The save_data integers of a roster, as the player state writes them.
inline std::vector<int32_t> saveData(const std::vector<UnitDataInfo>& roster) {
  UserData writer;
  writer.unitList = roster;
  return writer.getArenaSaveData();
}

// What the decoder makes of a record it keeps: the fields the snapshot carries, and the defaults.
inline UnitDataInfo asDecoded(UnitDataInfo u) {
  u.isAlive = true;
  u.isJoined = false;
  u.reservedFlag = false;
  u.reviveCountdown = 0;
  u.conditionLife = 10;
  u.conditionTimer = 0;
  u.sortIndex = 0;
  u.bestDps = 0;
  u.totalKills = 0;
  u.hp = 0;
  u.exp = static_cast<int32_t>(u.exp);
  u.buffs.clear();
  for (ItemDataInfo& item : u.equipment) item.isNew = false;
  return u;
}

}  // namespace arena_test
