#pragma once
// What the player-state tests share: a fixture with a fresh data directory, data manager and player
// state per test, file helpers for the slots, and records with every field set.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/RegularFile.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "model/data/DataManager.h"
#include "model/save/FileOperation.h"
#include "model/player/Records.h"
#include "model/player/UserData.h"

namespace userdata_test {

class UserDataTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Loading a save asks for the server time; here nothing answers unless a test does.
    http.install();
    DataManager::destroyInstance();
    UserData::releaseInstance();
  }
  void TearDown() override {
    UserData::releaseInstance();
    DataManager::destroyInstance();
    engine::Files::setWriteFaultForTesting(nullptr);
    engine::setReadErrorForTesting(nullptr);
    unsetenv("KESTOR_SAVE_KEY");
    http.uninstall();
    EngineTest::TearDown();
  }

  engine::testing::TestHttpTransport http;

  static std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string slotPath(int slot) { return FileOperation::getFilePath(slot); }
  static std::vector<char> slotBytes(int slot) { return readFile(slotPath(slot)); }
};

// An item of the part with every value set and distinct.
inline ItemDataInfo fullItem(int32_t part, int32_t seed) {
  ItemDataInfo item;
  item.isNew = false;
  item.itemCode = part * 10000 + seed;
  item.part = part;
  item.equipKind = part == 3 ? 1 + seed % 10 : 0;
  item.grade = 1 + seed % 10;
  item.reqLevel = 10 + seed;
  item.hp = 1000 + seed;
  item.attack = 200 + seed;
  item.defence = {30 + seed, 31 + seed, 32 + seed, 33 + seed};
  item.critical = 4 + seed;
  item.speed = 5 + seed;
  item.passiveId = 73001 + seed % 45;
  return item;
}

// A unit with every stored field set: lists, statuses, equipment in some slots and a name.
inline UnitDataInfo fullUnit(int32_t unitId, int32_t classId, const std::string& name) {
  UnitDataInfo u;
  u.isAlive = unitId % 2 == 1;
  u.isJoined = true;
  for (size_t i = 0; i < u.classLevels.size(); ++i) u.classLevels[i] = static_cast<int32_t>(i * 3 + unitId % 7);
  u.classId = classId;
  u.level = 1234 + unitId % 100;
  u.unitId = unitId;
  u.grade = unitId % 6;
  u.reviveCountdown = unitId % 2 == 1 ? -1 : 42;
  u.rebirthCount = 3;
  u.classChangeCount = 2;
  u.conditionLife = 7;
  u.conditionTimer = 600;
  u.bonusStats = {123456.78f, 12.34f, 0.53f, 2500.f, 0.f, 77.7f, 1.01f, 3.f, 4.5f, 99.99f};
  u.bestDps = 98765432.0;
  u.totalKills = 1234567890123.0;
  u.exp = 4567.0;
  u.hp = 321.0;
  u.classSkills = {71001, 71002};
  u.learnedSkills = {70000, 71001};
  u.inheritedSkills = {70000};
  u.activeSkills = {70000, 71002, 71001};
  u.passiveSkills = {73010};
  u.customName = name;
  u.equipment[0] = fullItem(1, unitId % 50);
  u.equipment[2] = fullItem(3, unitId % 50 + 1);
  u.equipment[4] = fullItem(4, unitId % 50 + 2);
  u.buffs = {{3, 12}, {26, 0}, {17, 5}};
  return u;
}

}  // namespace userdata_test
