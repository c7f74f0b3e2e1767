// Leaving a running battle, and the entries of the special battles: the two piece events from the
// side column and the weekday dungeons and boss battles from the quest list. Each entry ends the
// screen through the mode change towards a new stage-battle screen.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItem.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

namespace {

constexpr int kTextLeaveStage = 10063;
constexpr int kTextLeaveDungeon = 10198;
constexpr int kDeepDarkState = 15;
// The tutorial keeps the exit closed up to this step.
constexpr int kFirstFreeTutorialStep = 36;
constexpr int kMineDungeonRepeatKind = 2;
constexpr int kOrbMineClass = 93;

}  // namespace

int BattleScene::dungeonLeaveFloor(int floorCount) { return floorCount <= 9 ? floorCount : floorCount / 10 * 10 + 1; }

void BattleScene::stageExitCallback(engine::Ref*) {
  if ((userData->tutorialStep < kFirstFreeTutorialStep && tutorialLayer) || dataManager->gamePaused) return;
  // Once the battle has ended the board leaves by itself; leaving then would replay its end.
  if (!board || board->battleState != kBattleRunning) return;
  if (dataManager->BattleType == kBattleArena) {
    openArenaGiveUp();
    return;
  }
  removePop();
  std::string message;
  if (userData->currentState == kDeepDarkState) {
    message = screen_text::withNumber(dataManager->getLocalStringData(kTextLeaveDungeon),
                                      dungeonLeaveFloor(userData->getLastDungeonCount()));
  } else {
    message = dataManager->getLocalStringData(kTextLeaveStage);
  }
  dialogs.mainPopup.open(this, PopupLayer::showPopLayer(
                           message, dataManager->getLocalStringData(text_id::kCancel),
                           dataManager->getLocalStringData(text_id::kOk),
                           [this](engine::Ref* sender) { pop_cancelCallback(sender); },
                           [this](engine::Ref* sender) { confirmStageExit(sender); }, true, true));
}

void BattleScene::confirmStageExit(engine::Ref* sender) {
  // A battle that ended while the question was up leaves by itself; the answer only closes.
  if (!board || board->battleState != kBattleRunning) {
    removePop();
    return;
  }
  pop_gotoWorldMapCallback(sender);
}

void BattleScene::enterSubEvent(engine::Ref*) { openEventEntry(kBattleSubEvent); }

void BattleScene::enterMiningEvent(engine::Ref*) { openEventEntry(kBattleMiningEvent); }

void BattleScene::openEventEntry(int battleType) {
  playClick();
  removePop();
  dialogs.mainPopup.open(this, PopupLayer::showSubEventEnterPop(
                           battleType, [this](engine::Ref* sender) { pop_cancelCallback(sender); },
                           [this](engine::Ref* sender) { pop_enterSubEventPop(sender); }));
}

void BattleScene::pop_enterSubEventPop(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::MenuItem*>(sender);
  if (!button || !dialogs.mainPopup) return;
  button->setEnabled(false);
  playClick();
  removePop();
  if (board) board->battleState = kBattleFinished;
  if (button->getTag() == kBattleSubEvent) {
    dataManager->BattleType = kBattleSubEvent;
    userData->subEventPieces = 0;
    userData->currentSubBossLevel = std::max(userData->getSubBossLevel(87), userData->getSubBossLevel(88));
  } else {
    dataManager->BattleType = kBattleMiningEvent;
    userData->miningPieces = 0;
    userData->currentSubBossLevel = std::max(userData->getSubBossLevel(93), userData->getSubBossLevel(94));
  }
  leaveForSpecialBattle();
}

void BattleScene::pop_enterDungeonCallback(engine::Ref* sender) {
  if (!dialogs.mainPopup) return;
  if (auto* button = dynamic_cast<engine::MenuItem*>(sender)) button->setEnabled(false);
  playClick();
  removePop();
  // Without its quest (gone with a day change) the entry only closes; the battle goes on.
  QuestInfo* quest = quests.selectedQuest;
  if (!quest || std::find(quests.liveQuests.begin(), quests.liveQuests.end(), quest) == quests.liveQuests.end()) return;
  if (board) board->battleState = kBattleFinished;
  const int target = static_cast<int>(quest->rewardAmount);
  userData->setSubBossLevel(target);
  if (quest->questKind == kMineDungeonRepeatKind) {
    dataManager->BattleType = target == kOrbMineClass ? kBattleOrbMine : kBattleCrystalMine;
  } else {
    dataManager->BattleType = kBattleBoss;
  }
  resetAllGlobalSkillCastTime();
  quest->getRewardProcess();
  leaveForSpecialBattle();
}

void BattleScene::leaveForSpecialBattle() {
  userData->saveGame(1);
  userData->SceneMode = kModeStageBattle;
  userData->setBattleScene(nullptr);
  modeChange();
}
