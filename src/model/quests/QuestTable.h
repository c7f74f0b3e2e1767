#pragma once
// The fixed quest table: what each quest type counts, what it pays and how far it climbs, and how
// a reward kind is named and coloured.
#include <cstdint>
#include <span>

#include "engine/base/Color.h"

// What a quest is: a main quest climbs through levels, a daily quest counts once, a weekday quest
// admits the player once to a mine dungeon or a boss battle.
namespace QuestKind {
inline constexpr int32_t MAIN = 0;
inline constexpr int32_t DAILY = 1;
inline constexpr int32_t WEEKDAY_MINE = 2;
inline constexpr int32_t WEEKDAY_BOSS = 3;
}  // namespace QuestKind

namespace QuestRewardKind {
inline constexpr int32_t GOLD = 0;
inline constexpr int32_t ORBS = 1;
inline constexpr int32_t CRYSTALS = 2;
inline constexpr int32_t ETHER_CAPACITY = 9;
inline constexpr int32_t TOWER_HIT_POINTS = 10;
inline constexpr int32_t MINE_DUNGEON = 101;
inline constexpr int32_t BOSS_BATTLE = 102;
}  // namespace QuestRewardKind

struct QuestRow {
  int32_t questType;
  int32_t questKind;
  int32_t goalCode;  // 0: counts nothing
  // A main quest's goal and reward come from its level instead (QuestInfo::reloadRewardProcess).
  double goalValue;
  double rewardAmount;  // for a weekday quest the unit class of the mine or boss
  int32_t rewardKind;
  int32_t maxLevel;
};

// The row of a quest type; null for a type the table does not know.
const QuestRow* findQuestRow(int32_t questType);

// Goals by level of types 1 and 3 (level 1 first, the last entry for every level beyond); empty
// for the other types.
std::span<const double> questGoalTable(int32_t questType);

// How a reward kind shows: its text and the colours of the quest row's labels.
struct QuestRewardLook {
  int32_t rewardTextId;  // 0: no text
  engine::Color3B textColor;
  engine::Color3B outlineColor;
};
QuestRewardLook questRewardLook(int32_t rewardKind);

// The daily quest types the day change draws from.
inline constexpr int32_t FIRST_DAILY_QUEST_TYPE = 5;
inline constexpr int32_t LAST_DAILY_QUEST_TYPE = 25;
// Main quests are types 1 to 4; the player always has them.
inline constexpr int32_t LAST_MAIN_QUEST_TYPE = 4;
