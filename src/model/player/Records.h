#pragma once
// The plain value records the player state keeps, saves and turns into live units and items.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One stored inventory item; part 0 is the empty record (an empty equipment slot).
struct ItemDataInfo {
  bool isNew = false;
  int32_t itemCode = 0;
  int32_t part = 0;
  int32_t equipKind = 0;
  int32_t grade = 0;
  int32_t reqLevel = 0;
  int32_t hp = 0;
  int32_t attack = 0;
  std::array<int32_t, 4> defence{};  // sword, staff, bow, bomb
  int32_t critical = 0;
  int32_t speed = 0;
  int32_t passiveId = 0;

  bool operator==(const ItemDataInfo&) const = default;
};

// A status a unit still carried when it was saved.
struct BuffDataInfo {
  int32_t buffType = 0;
  int32_t buffSeconds = 0;

  bool operator==(const BuffDataInfo&) const = default;
};

// One stored unit. Copies are deep and moves take the lists over (the defaults do both).
struct UnitDataInfo {
  // The id of a record that stands for no unit: the board refuses it and the snapshot skips it.
  static constexpr int32_t kEmptyUnitId = -9999;

  bool isAlive = false;
  bool isJoined = false;
  bool reservedFlag = false;  // kept and copied; nothing acts on it
  std::array<int32_t, 25> classLevels{};  // index class id - 1
  int32_t classId = 0;
  int32_t level = 0;
  int32_t unitId = 0;
  int32_t grade = 0;
  int32_t reviveCountdown = 0;  // negative: placed alive at full hit points
  int32_t rebirthCount = 0;
  int32_t classChangeCount = 0;
  int32_t conditionLife = 0;
  int32_t conditionTimer = 0;
  int32_t sortIndex = 0;
  std::array<float, 10> bonusStats{};  // hit points, attack x4, defence x4, critical
  double bestDps = 0.0;
  double totalKills = 0.0;
  double exp = 0.0;
  double hp = 0.0;
  std::vector<int32_t> classSkills;
  std::vector<int32_t> learnedSkills;
  std::vector<int32_t> inheritedSkills;
  std::vector<int32_t> activeSkills;
  std::vector<int32_t> passiveSkills;
  std::string customName;
  std::array<ItemDataInfo, 6> equipment{};  // head, body, weapon, three accessories
  std::vector<BuffDataInfo> buffs;

  bool operator==(const UnitDataInfo&) const = default;
};

// One stored quest; the live quest is built from it.
struct QuestDataInfo {
  int32_t questType = 0;  // 1 to 25 or 101 to 106
  int32_t questLevel = 0;
  double questProgress = 0.0;

  bool operator==(const QuestDataInfo&) const = default;
};

// What a reward box on the board carries until it is collected.
struct ItemGenInfo {
  ItemGenInfo(int genIndex, int genGrade) : genIndex(genIndex), genGrade(genGrade) {}

  int32_t genIndex;  // part x 10000 + item number
  int32_t genGrade;  // item grade 1 to 10
};
