/*
 * Holds the constant quest data and answers three lookups over it. QuestInfo's constructor fetches
 * the row by quest type, copies the goal list if the type has one, then uses the row's reward kind
 * to get the label colours. The tables are fixed at compile time, so pointers and spans into them
 * stay valid for the whole run.
 */
#include "model/quests/QuestTable.h"

#include <algorithm>
#include <array>

namespace {

using namespace QuestKind;
using namespace QuestRewardKind;

constexpr int32_t kTwoLevels = 2;  // a daily or weekday quest: level 1 counts, level 2 is claimed
// The level cap of types 3 and 4, high enough that they keep climbing; type 3 stays on its last
// goal from level 11 on.
constexpr int32_t kEndless = 1000000;

// Values go by position in QuestRow's order, and a goal swapped with its reward would still
// compile. Row 7 reads: daily, goal code 7, count to 100000, pay 32500 orbs, claimed at level 2.
// Types 1 to 3 hold zeros because their goal and reward are worked out from the level.
constexpr std::array<QuestRow, 31> kQuestRows = {{
    {1, MAIN, 1, 0, 0, ETHER_CAPACITY, 50},
    {2, MAIN, 2, 0, 0, TOWER_HIT_POINTS, 84},
    {3, MAIN, 3, 0, 0, CRYSTALS, kEndless},
    {4, MAIN, 4, 5, 300, CRYSTALS, kEndless},
    {5, DAILY, 5, 500, 500000, GOLD, kTwoLevels},
    {6, DAILY, 6, 300, 750000, GOLD, kTwoLevels},
    {7, DAILY, 7, 100000, 32500, ORBS, kTwoLevels},
    {8, DAILY, 8, 100000, 250, CRYSTALS, kTwoLevels},
    {9, DAILY, 9, 30, 175, CRYSTALS, kTwoLevels},
    {10, DAILY, 10, 100, 350, CRYSTALS, kTwoLevels},
    {11, DAILY, 11, 3000000, 385, CRYSTALS, kTwoLevels},
    {12, DAILY, 12, 500000, 440, CRYSTALS, kTwoLevels},
    {13, DAILY, 13, 1000000, 390, CRYSTALS, kTwoLevels},
    {14, DAILY, 14, 1000000, 420, CRYSTALS, kTwoLevels},
    {15, DAILY, 15, 1000000, 250, CRYSTALS, kTwoLevels},
    {16, DAILY, 16, 10000, 250, CRYSTALS, kTwoLevels},
    {17, DAILY, 17, 100, 38000, ORBS, kTwoLevels},
    {18, DAILY, 18, 1, 680, CRYSTALS, kTwoLevels},
    {19, DAILY, 19, 60, 480, CRYSTALS, kTwoLevels},
    {20, DAILY, 20, 3, 525, CRYSTALS, kTwoLevels},
    {21, DAILY, 21, 300, 500000, GOLD, kTwoLevels},
    {22, DAILY, 22, 100, 350, CRYSTALS, kTwoLevels},
    {23, DAILY, 23, 5, 200, CRYSTALS, kTwoLevels},
    {24, DAILY, 24, 500, 250, CRYSTALS, kTwoLevels},
    {25, DAILY, 25, 5, 290, CRYSTALS, kTwoLevels},
    {101, WEEKDAY_MINE, 0, 0, 93, MINE_DUNGEON, kTwoLevels},
    {102, WEEKDAY_MINE, 0, 0, 94, MINE_DUNGEON, kTwoLevels},
    {103, WEEKDAY_BOSS, 0, 0, 87, BOSS_BATTLE, kTwoLevels},
    {104, WEEKDAY_BOSS, 0, 0, 88, BOSS_BATTLE, kTwoLevels},
    {105, WEEKDAY_BOSS, 0, 0, 89, BOSS_BATTLE, kTwoLevels},
    {106, WEEKDAY_BOSS, 0, 0, 90, BOSS_BATTLE, kTwoLevels},
}};

// Goals are per level, not running totals, since a claim puts progress back to zero: type 1 counts
// 1000, then another 2500 for level 2.
constexpr std::array<double, 11> kKillGoals = {1000,   2500,   7000,   10000,  20000,  50000,
                                               100000, 250000, 500000, 750000, 1000000};
constexpr std::array<double, 11> kBoxGoals = {10, 25, 70, 100, 200, 300, 400, 500, 600, 700, 800};

struct RewardLookRow {
  int32_t rewardKind;
  QuestRewardLook look;
};

constexpr engine::Color3B kGoldText{251, 209, 0}, kGoldOutline{120, 83, 47};
constexpr engine::Color3B kOrangeText{255, 100, 0}, kOrangeOutline{99, 52, 21};
constexpr engine::Color3B kBlueText{0, 191, 255}, kBlueOutline{26, 99, 123};

// Searched by kind, as the kinds are not consecutive numbers. A text id of 0 leaves the reward
// text empty in QuestInfo::setLocalString.
constexpr std::array<RewardLookRow, 7> kRewardLooks = {{
    {GOLD, {10113, kGoldText, kGoldOutline}},
    {ORBS, {10112, kOrangeText, kOrangeOutline}},
    {CRYSTALS, {10114, kBlueText, kBlueOutline}},
    {ETHER_CAPACITY, {10083, kOrangeText, kOrangeOutline}},
    {TOWER_HIT_POINTS, {10082, kBlueText, kBlueOutline}},
    {MINE_DUNGEON, {0, engine::Color3B::WHITE, engine::Color3B::GRAY}},
    {BOSS_BATTLE, {0, engine::Color3B::WHITE, engine::Color3B::GRAY}},
}};

}  // namespace

const QuestRow* findQuestRow(int32_t questType) {
  // Types jump from 25 to 101, so a type cannot serve as an index into the rows.
  auto it = std::find_if(kQuestRows.begin(), kQuestRows.end(),
                         [questType](const QuestRow& row) { return row.questType == questType; });
  return it == kQuestRows.end() ? nullptr : &*it;
}

std::span<const double> questGoalTable(int32_t questType) {
  if (questType == 1) return kKillGoals;
  if (questType == 3) return kBoxGoals;
  return {};
}

QuestRewardLook questRewardLook(int32_t rewardKind) {
  auto it = std::find_if(kRewardLooks.begin(), kRewardLooks.end(),
                         [rewardKind](const RewardLookRow& row) { return row.rewardKind == rewardKind; });
  // Only kinds outside the table fall here: no text, the plain look of the entry quests.
  return it == kRewardLooks.end() ? QuestRewardLook{0, engine::Color3B::WHITE, engine::Color3B::GRAY} : it->look;
}
