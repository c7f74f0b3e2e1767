// Quest goals on the main screen: every reported event moves the live quests of its goal; newly
// finished quests badge the quests tab. Also the bottom tabs' badges, the take-all of the quest
// rewards and the end of the tutorial.
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "game/shop/QuestClaim.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "scene/BattleScene.h"

namespace {
constexpr int kQuestsTab = 2;
constexpr int kTutorialFinished = 100;
constexpr const char* kBadgeSound = "sound/se_type4.wav";
}  // namespace

void BattleScene::updateQuestGoalValue(int goal, double amount) {
  // Arena battles advance no quest.
  if (dataManager->BattleType == kBattleArena) return;
  int finished = 0;
  for (QuestInfo* quest : quests.liveQuests) {
    if (quest->goalCode != goal) continue;
    const bool wasComplete = quest->isComplete;
    quest->updateGoalValue(amount);
    if (!wasComplete && quest->isComplete) ++finished;
  }
  if (finished > 0) updateAlarmIcon(kQuestsTab, finished);
}

void BattleScene::updateAlarmIcon(int tab, int count) {
  // While the quests tab is open no badge rises, whichever tab it is for.
  if (tabView.currentTab == kQuestsTab && count >= 1) return;
  if (tab >= 0 && tab < kTabCount) {
    if (count < 0) {
      tabView.badgeCounts[static_cast<size_t>(tab)] = 0;
    } else if (count > 0) {
      if (dataManager->seOn) engine::Audio::instance().playEffect(kBadgeSound);
      tabView.badgeCounts[static_cast<size_t>(tab)] += count;
    }
  }
  for (size_t i = 0; i < tabView.badgeCounts.size(); ++i) {
    if (tabView.tabBadges[i]) tabView.tabBadges[i]->setVisible(tabView.badgeCounts[i] != 0);
    if (tabView.tabBadgeLabels[i]) tabView.tabBadgeLabels[i]->setString(std::to_string(tabView.badgeCounts[i]));
  }
}

void BattleScene::questRewardCallback(engine::Ref*) {
  playClick();
  TapMenuList* quests = tabView.tabLists[kQuestsTab];
  if (!quests) return;
  // A copy: a claim never adds or drops a row, but the list is not ours to walk while it changes.
  const std::vector<TapMenuObj*> rows = quests->menuObjList.raw();
  for (TapMenuObj* row : rows) {
    QuestInfo* quest = row->rowQuest;
    if (!quest || !game::canClaimQuestReward(*quest)) continue;
    row->rewardProcess();
  }
}

void BattleScene::clearQuestList() {
  // Nothing may point at a quest once it is gone: the weekday entry's quest and the day's new list.
  quests.selectedQuest = nullptr;
  quests.newQuests.clear();
  for (QuestInfo* quest : quests.liveQuests) delete quest;
  quests.liveQuests.clear();
}

void BattleScene::clearTutorialEvent() {
  battleEndHold = false;
  userData->tutorialStep = kTutorialFinished;
  if (tutorialLayer) tutorialLayer->removeFromParentAndCleanup(true);
  tutorialLayer = nullptr;
  userData->saveGame(1);
}
