#pragma once
// The main screen's quests: the live quests it owns, the one selected on the quest list, and the
// new ones of a day change still to be shown.
#include <vector>

class QuestInfo;

struct LiveQuests {
  std::vector<QuestInfo*> liveQuests;  // owned
  QuestInfo* selectedQuest = nullptr;  // points into liveQuests
  std::vector<QuestInfo*> newQuests;   // not owned: points into liveQuests
};
