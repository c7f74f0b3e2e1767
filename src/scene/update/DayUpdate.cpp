// The one-second update: the day countdown and the day change (free boxes, the save, the day's
// quests), the rest of the units that sit out, and the notices a new screen or a new day shows once.
#include <cstdio>
#include <ctime>

#include "engine/menus/MenuItem.h"
#include "engine/text/Label.h"
#include "engine/util/Clock.h"
#include "menus/TapMenuList.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"
#include "menus/shop/ShopItemLayer.h"

namespace {
constexpr int kDaySeconds = 86400;
constexpr int kFreeBoxesPerDay = 2;
constexpr int kMaxFreeBoxes = 99;
constexpr int kFullCondition = 9;
}  // namespace

// 3725 seconds give 1:02:05: one hour, then 62 - 60 = 2 minutes, then 5 seconds. The hours carry
// no leading zero.
std::string BattleScene::countdownText(int seconds) {
  const int hours = seconds / 3600;
  const int minutes = seconds / 60 - hours * 60;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds % 60);
  return text;
}

void BattleScene::oneSecondUpdate(float) {
  --dayCountdown;
  // Written before the day change, so the tick that reaches 0 shows 0:00:00 and the next one
  // 23:59:59.
  if (freeBoxOffer) freeBoxOffer->setCountdown(countdownText(dayCountdown));
  if (dayCountdown < 1) changeDay();
  restUnits();
}

void BattleScene::changeDay() {
  userData->newDayFlag = true;
  dayCountdown = kDaySeconds;
  int gain = kFreeBoxesPerDay;
  // With 98 boxes held the gain is cut to 1. At 99 it is 0 and above that negative; the test below
  // then skips the notice's count, the boxes and the icon.
  if (userData->getOpenboxCount() + gain > kMaxFreeBoxes) gain = kMaxFreeBoxes - userData->getOpenboxCount();
  if (gain > 0) {
    userData->dailyBoxGain = gain;
    userData->addOpenboxCount(gain);
    updateAlarmIcon(3, userData->getOpenboxCount());
  }
  // Without any processed day yet the stored date means nothing: the day starts from the clock.
  const int64_t stored = userData->getChargeLastDate();
  const int64_t from = stored > 0 ? stored : engine::Clock::now() + userData->serverTimeOffset;
  // One day is added to either start, so a stored date moves on by 86400 seconds however late the
  // change runs.
  const std::tm next = engine::Clock::toLocal(from + kDaySeconds);
  userData->setChargeLastDate(&next);
  userData->saveGame(1);
  if (userData->consumeNewDayQuestReload()) {
    newQuestReload();
    userData->saveGame(1);
  }
}

void BattleScene::restUnits() {
  TapMenuList* units = tabView.tabLists[0];
  if (!units) return;
  for (TapMenuObj* row : units->menuObjList.raw()) {
    Unit* unit = row->rowUnit;
    if (!unit) continue;
    // A unit that is joined, dead or above condition 9 has its rest label hidden, and its timer
    // stands still.
    if (unit->isJoined || unit->conditionLife > kFullCondition || !unit->isAlive) {
      if (row->restLabel) row->restLabel->setVisible(false);
      continue;
    }
    if (row->restLabel) {
      char clock[16];
      std::snprintf(clock, sizeof clock, " %02d:%02d", unit->conditionTimer / 60, unit->conditionTimer % 60);
      row->restLabel->setString(screen::text(text_id::kResting) + clock);
      row->restLabel->setVisible(true);
    }
    // The label above shows the time before this step: a timer of 0 is shown as 00:00 in the same
    // tick that takes it to -1 and recovers the unit.
    if (--unit->conditionTimer < 0) {
      unit->recoveryConditionLife();
      row->updateUnitCondition();
    }
  }
}

void BattleScene::setRemainTime() {
  if (userData->serverTimeReceived) {
    const int64_t corrected = userData->getCurrentLocaltime() + userData->serverTimeOffset;
    const std::tm local = engine::Clock::toLocal(corrected);
    // At 23:00:00 local time this leaves 86400 - 82800 = 3600 seconds. Without a server time the
    // countdown keeps its value.
    dayCountdown = kDaySeconds - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  }
  if (freeBoxOffer) freeBoxOffer->updateAlarmIcon(userData->getOpenboxCount());
  // The server's reply already renewed the stored quests; the live ones follow once per day.
  if (userData->consumeNewDayQuestReload()) {
    newQuestReload();
    userData->saveGame(1);
  }
}

// The quest tab is emptied before the old quests go and filled again only after buildLiveQuests,
// so its rows are made from the new ones.
void BattleScene::newQuestReload() {
  questRewardCallback(nullptr);
  if (tabView.tabLists[2]) tabView.tabLists[2]->removeAllTapMenuObj();
  userData->newDayRandomQuestList();
  quests.newQuests.clear();
  // Dialogs built from the old quests must not outlive them.
  if (quests.selectedQuest) removePop();
  clearQuestList();
  buildLiveQuests();
  if (tabView.tabLists[2]) tabView.tabLists[2]->reloadTapMenuList(2);
  scheduleOnce([this](float dt) { checkEventPopUpdate(dt); }, 1.0f, "checkEventPopUpdate");
}

void BattleScene::checkEventPopUpdate(float) {
  if (userData->tutorialStep == 0 && !tutorialLayer) {
    showTutorialOverlay();
    return;
  }
  // Leaving here keeps newDayFlag set, so the day's notices wait for a later call. Past this point
  // the flag is lowered and they come up once per day change.
  if (sceneMode == kModeArenaLobby || !userData->newDayFlag) return;
  userData->newDayFlag = false;
  if (userData->dailyBoxGain >= 1) {
    // The quest list waits its turn: closing this notice brings it up through
    // pop_cancelAndNextPopCallback.
    showMainPopup(PopupLayer::showAddBoxCountPop(userData->dailyBoxGain,
                                                 [this](engine::Ref* s) { pop_cancelAndNextPopCallback(s); }));
    return;
  }
  showNewQuestList();
}

void BattleScene::showNewQuestList() {
  if (quests.newQuests.empty()) return;
  showMainPopup(PopupLayer::showAddQuestListPop(quests.newQuests, [this](engine::Ref* s) { pop_cancelCallback(s); }));
  // Emptied once the dialog was built from them, so the same quests are not announced twice.
  quests.newQuests.clear();
}

void BattleScene::pop_cancelAndNextPopCallback(engine::Ref* sender) {
  if (!dialogs.mainPopup) return;
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
  playClick();
  removePop();
  showNewQuestList();
}
