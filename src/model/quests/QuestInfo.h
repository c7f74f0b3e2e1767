#pragma once
// One live quest, built from its stored record: what it counts, how far it has come, what it pays.
// Every change is written back to the record in the player state at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "model/player/Records.h"

class UserData;

class QuestInfo {
 public:
  // Writes itself back to the process's player state.
  explicit QuestInfo(const QuestDataInfo& record);
  // Writes itself back to the given player state.
  QuestInfo(const QuestDataInfo& record, UserData& owner);

  // Advances the quest by an event's amount: goals 2 and 6 keep the highest amount, the others add
  // it, each amount first taken in single precision and rounded down. A complete quest, a claimed
  // daily or weekday quest and a main quest at its level cap do not move.
  void updateGoalValue(double amount);
  // Pays the reward and moves the quest on: a main quest to its next level, any other quest to
  // level 2, where it stops counting.
  void getRewardProcess();
  // Goal and reward of a main quest from its level; other quests keep theirs.
  void reloadRewardProcess();
  // The title, description, goal and reward texts in the current language.
  void setLocalString();

  bool isComplete = false;
  bool isChanged = true;  // the quest row redraws and clears it
  std::vector<double> goalTable;
  int32_t questType = 0;
  int32_t questKind = 0;
  int32_t goalCode = 0;
  int32_t questLevel = 1;
  int32_t maxLevel = 0;
  int32_t rewardKind = 0;
  double questProgress = 0.0;
  double goalValue = 0.0;
  double rewardAmount = 0.0;
  std::string titleText;
  std::string descriptionText;
  std::string goalText;
  std::string rewardText;
  engine::Color3B textColor;
  engine::Color3B outlineColor;

 private:
  bool isMainQuest() const;

  UserData* owner_;
};
