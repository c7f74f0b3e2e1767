/*
 * Joins a stored quest record with its fixed table row into a live quest that counts events, pays
 * out and moves on. Events enter through updateGoalValue, which sets isComplete at the goal;
 * getRewardProcess clears it, pays and raises the level. Both end by handing the quest to
 * saveQuestInfo, so the owner's record follows the live object. Claiming does not test isComplete,
 * so the caller has to do that first.
 */
#include "model/quests/QuestInfo.h"

#include <algorithm>
#include <cmath>

#include "model/data/DataManager.h"
#include "model/quests/QuestTable.h"
#include "model/units/UnitNumbers.h"
#include "model/player/UserData.h"

namespace {

// Text ids: titles, descriptions and goals are numbered by quest type and goal code.
constexpr int kTitleTextBase = 80000;
constexpr int kDescriptionTextBase = 81000;
constexpr int kGoalTextBase = 12500;

// Progress moves in whole single-precision steps, as currencies do.
double progressStep(double amount) { return std::floor(static_cast<float>(amount)); }

std::string localText(int id) { return DataManager::getInstance()->getLocalStringData(id); }

}  // namespace

QuestInfo::QuestInfo(const QuestDataInfo& record) : QuestInfo(record, *UserData::getInstance()) {}

QuestInfo::QuestInfo(const QuestDataInfo& record, UserData& owner)
    : questType(record.questType),
      questLevel(record.questLevel),
      questProgress(progressStep(record.questProgress)),
      owner_(&owner) {
  if (const QuestRow* row = findQuestRow(questType)) {
    questKind = row->questKind;
    goalCode = row->goalCode;
    goalValue = row->goalValue;
    rewardAmount = row->rewardAmount;
    rewardKind = row->rewardKind;
    maxLevel = row->maxLevel;
    const auto goals = questGoalTable(questType);
    goalTable.assign(goals.begin(), goals.end());
  }
  // Needs the row's kind and the goal table, so it comes after both are filled. It replaces the
  // row's goal and reward with those of the stored level.
  if (isMainQuest()) reloadRewardProcess();
  const QuestRewardLook look = questRewardLook(rewardKind);
  textColor = look.textColor;
  outlineColor = look.outlineColor;
  setLocalString();
}

bool QuestInfo::isMainQuest() const { return questKind == QuestKind::MAIN; }

void QuestInfo::reloadRewardProcess() {
  const int32_t level = questLevel;
  const auto goalAtLevel = [&] {
    // Levels past the table use its last goal, and level 0 uses the first: for type 1, level 3
    // gives 7000 and level 20 gives 1000000.
    return goalTable.empty() ? 0.0 : goalTable[std::clamp<size_t>(level, 1, goalTable.size()) - 1];
  };
  switch (questType) {
    case 1:
      goalValue = goalAtLevel();
      rewardAmount = 100.0 * level + 500.0;
      break;
    case 2:
      // The stage index reported next lifts it again.
      goalValue = level;
      // Replaces both the stored progress and the zero that getRewardProcess leaves, so level 4
      // starts at 3, one short of its goal.
      questProgress = level - 1.0;
      rewardAmount = 1000.0 * level + 5000.0;
      break;
    case 3:
      goalValue = goalAtLevel();
      rewardAmount = std::min(level, 27) * 10.0 + 30.0;
      break;
    case 4:
      goalValue = 5;
      rewardAmount = 300;
      break;
    default:
      break;
  }
}

void QuestInfo::updateGoalValue(double amount) {
  if (isComplete || (!isMainQuest() && questLevel > 1) || questLevel >= maxLevel) return;
  // A NaN would stay in the progress and in the save for good.
  if (std::isnan(amount)) return;
  isChanged = true;
  const double step = progressStep(amount);
  if (goalCode == 2 || goalCode == 6) {
    questProgress = std::max(questProgress, step);
  } else {
    questProgress += step;
  }
  if (questProgress >= goalValue) {
    // Overshoot is cut off: with a goal of 300, progress 290 plus an amount of 25.8 makes 315 and
    // is stored as 300.
    isComplete = true;
    questProgress = goalValue;
  }
  owner_->saveQuestInfo(this);
}

void QuestInfo::getRewardProcess() {
  isComplete = false;
  isChanged = true;
  questProgress = 0;
  // rewardAmount still belongs to the level just finished, so it is paid before
  // reloadRewardProcess overwrites it below. Type 1 at level 1 pays out 600, then moves on to a
  // goal of 2500 and a reward of 700.
  switch (rewardKind) {
    case QuestRewardKind::GOLD:
      owner_->addGold(rewardAmount);
      break;
    case QuestRewardKind::ORBS:
      owner_->addOrbs(rewardAmount);
      break;
    case QuestRewardKind::CRYSTALS:
      owner_->addCrystal(rewardAmount);
      break;
    case QuestRewardKind::ETHER_CAPACITY:
      // Capacity, like the tower hit points below, is set to the amount and not raised by it.
      owner_->baseEtherCapacity = saturateToInt32(rewardAmount);
      break;
    case QuestRewardKind::TOWER_HIT_POINTS:
      owner_->towerHitPoints = saturateToInt32(rewardAmount);
      break;
    default:
      break;  // a dungeon or boss entry: the caller starts the battle
  }
  if (isMainQuest()) {
    questLevel = std::min(saturatedSum(questLevel, 1), maxLevel);
    reloadRewardProcess();
  } else {
    questLevel = saturatedSum(questLevel, 1);
  }
  owner_->saveQuestInfo(this);
}

void QuestInfo::setLocalString() {
  titleText = localText(kTitleTextBase + questType);
  descriptionText = localText(kDescriptionTextBase + questType);
  goalText = localText(kGoalTextBase + goalCode);
  const int rewardTextId = questRewardLook(rewardKind).rewardTextId;
  rewardText = rewardTextId ? localText(rewardTextId) : std::string();
}
