// The stored quests: writing live quests back, the day change's refresh, and the stage's item kinds.
#include <algorithm>
#include <array>
#include <numeric>

#include "model/quests/QuestInfo.h"
#include "model/quests/QuestShuffle.h"
#include "model/quests/QuestTable.h"
#include "model/items/StageItemKinds.h"
#include "model/player/UserData.h"

namespace {

// The weekday quest of a day of the week, offered once the first uncleared stage is that far.
struct WeekdayQuest {
  int32_t weekday;  // 0 Sunday to 6 Saturday
  int32_t questType;
  int32_t firstStageAtLeast;
};

// Thresholds compare with the index from clearLastStage, so Tuesday's quest needs index 34 or
// more. Sunday has no row, which leaves all four places to daily quests.
constexpr std::array<WeekdayQuest, 6> kWeekdayQuests = {{
    {1, 101, 28}, {2, 103, 34}, {3, 104, 41}, {4, 102, 47}, {5, 105, 59}, {6, 106, 65},
}};

constexpr size_t kNewQuestsPerDay = 4;

}  // namespace

void UserData::saveQuestInfo(const QuestInfo* quest) {
  if (!quest) return;
  auto it = std::find_if(questList.begin(), questList.end(),
                         [quest](const QuestDataInfo& record) { return record.questType == quest->questType; });
  // A live quest without a stored record of its type is ignored, not added.
  if (it == questList.end()) return;
  it->questLevel = quest->questLevel;
  it->questProgress = quest->questProgress;
}

void UserData::newDayRandomQuestList() { newDayRandomQuestList(QuestShuffleRandom::clockSeed()); }

void UserData::newDayRandomQuestList(uint32_t shuffleSeed) {
  // Clears out the previous day's weekday and daily quests first; otherwise each refresh would add
  // four more to the list.
  std::erase_if(questList, [](const QuestDataInfo& record) {
    return record.questType < 1 || record.questType > LAST_MAIN_QUEST_TYPE;
  });

  std::vector<int32_t> newTypes;
  const int first = clearLastStage();
  auto weekday = std::find_if(kWeekdayQuests.begin(), kWeekdayQuests.end(),
                              [this](const WeekdayQuest& w) { return w.weekday == serverWeekday; });
  if (weekday != kWeekdayQuests.end() && first >= weekday->firstStageAtLeast) newTypes.push_back(weekday->questType);

  std::vector<int32_t> daily(LAST_DAILY_QUEST_TYPE - FIRST_DAILY_QUEST_TYPE + 1);
  std::iota(daily.begin(), daily.end(), FIRST_DAILY_QUEST_TYPE);
  QuestShuffleRandom random(shuffleSeed);
  shuffleQuestTypes(daily, random);
  // Takes three daily types after a weekday quest, or four without one. The loop does not check
  // for the end of the list, so the daily range must hold at least four types.
  for (auto it = daily.begin(); newTypes.size() < kNewQuestsPerDay; ++it) newTypes.push_back(*it);

  // Sorting fixes the order within the new group by type; the group then follows the main quests
  // that stayed.
  std::sort(newTypes.begin(), newTypes.end());
  for (int32_t type : newTypes) questList.push_back(getNewQuestInfo(type));
}

// Replaces the previous list and reads currentState and currentStage, so both must be set before
// the call.
void UserData::reloadRewardItemList() { rewardItemList = stageRewardItemKinds(getMapStageIndex()); }
