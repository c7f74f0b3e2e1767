// The handlers of the battle's end states: the next wave, the stage clear, the special win, the
// time-over, the defeat and the arena result, with their saves, progress and the way back through
// the loading scene.
#include <algorithm>
#include <cstdint>

#include "battle/BattleBoard.h"
#include "battle/BattleExitServices.h"
#include "battle/BoardSceneServices.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/data/StateMapTables.h"
#include "model/display/FrameNames.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "model/player/UserDataStageIndex.h"
#include "model/units/UnitNumbers.h"

namespace {

constexpr int kLastState = 14;
// Seconds between the result message and the loading scene: stage clear and defeat use the short
// delay, special win and time-over the long one.
constexpr float kShortExitDelay = 5.f;
constexpr float kLongExitDelay = 10.f;

}  // namespace

// The clear count goes up before the achievement steps, so each gets a total that includes this
// wave: the 100th clear passes 100 of 100, then 100 of 1000.
void BattleBoard::reportWaveCleared() {
  NativeUtils::submitScore(host::config::leaderboard::TEAM_DAMAGE, static_cast<int64_t>(teamDamage.teamBestDps));
  userData->wavesCleared += 1;
  NativeUtils::stepAchievement(host::config::achievement::WAVES_100, userData->wavesCleared, 100);
  NativeUtils::stepAchievement(host::config::achievement::WAVES_1000, userData->wavesCleared, 1000);
  NativeUtils::stepAchievement(host::config::achievement::WAVES_10000, userData->wavesCleared, 10000);
}

void BattleBoard::showResultMessage(int titleText, int subtitleText) {
  if (battleScene) {
    battleScene->showBattleMessage(dataManager->getLocalStringData(titleText),
                                   dataManager->getLocalStringData(subtitleText));
  }
}

// Moves on without leaving the scene. The wave number is raised first, because the key, enemy
// reload, save and label that follow belong to the new wave.
void BattleBoard::handleNextWave() {
  resetAllUnitSumDamage();
  userData->currentWave += 1;
  getCurrentStageKey();
  reloadEnemyData();
  if (engine::Random::intInRange(0, 50) == 0) addJoinZeppelin(1, 1, 1);
  // Set before saveGame so that the stored game is marked as a battle under way; stage clear,
  // special win, time-over and defeat store false instead.
  userData->resumeBattle = true;
  saveAllUnitsData();
  if (battleScene) battleScene->saveAllGlobalSkillCastTime();
  userData->saveGame(1);
  if (battleScene) {
    battleScene->setWaveLabel(formatName("%d/%d", userData->currentWave, userData->stageWaveCount));
    battleScene->setEnemyCountLabel(formatName("%d/%d", wave.enemiesLeft, wave.enemyTotal));
    battleScene->showBattleStartBar();
    battleScene->updateQuestGoalValue(10, 1);
  }
  if (userData->currentState == kDungeonState) {
    NativeUtils::submitScore(host::config::leaderboard::DUNGEON_FLOOR, userData->currentWave);
  }
  battleState = kBattleRunning;
}

// Saves the win, then moves the position: within a state currentStage goes up by 1, while the end
// stage of an ordinary state 3 leads to state 4, stage 1. After kLastState play goes to the
// dungeon, whose floor is held in currentWave.
void BattleBoard::handleStageCleared() {
  allUnitIdleAction();
  showResultMessage(12101, 12102);
  if (!StateMapTables::isStateEndStage(userData->currentState, userData->currentStage)) {
    if (battleScene) battleScene->saveAllGlobalSkillCastTime();
    saveClearStageValue(false);
    userData->currentStage += 1;
  } else {
    saveClearStageValue(true);
    if (userData->currentState == kDungeonState) {
      if (battleScene) battleScene->saveAllGlobalSkillCastTime();
      // At the top floor the dungeon holds its last ten.
      userData->currentWave = std::min(saturatedSum(userData->currentWave, 1), kTopDungeonFloor);
      // The floor has already advanced: below the cap, clearing floor 20 submits 21.
      NativeUtils::submitScore(host::config::leaderboard::DUNGEON_FLOOR, userData->currentWave);
    } else if (userData->currentState == kLastState) {
      if (battleScene) battleScene->resetAllGlobalSkillCastTime();
      userData->SceneMode = 2;
      userData->currentState = kDungeonState;
      userData->currentStage = 1;
    } else {
      if (battleScene) battleScene->saveAllGlobalSkillCastTime();
      userData->currentState += 1;
      userData->currentStage = 1;
      NativeUtils::unlockAchievement(host::config::achievement::STAGE_PROGRESS);
    }
  }
  // Tests the state as the branches above left it. In the dungeon currentWave is the floor and
  // must survive; elsewhere the next stage starts at wave 1.
  if (userData->currentState != kDungeonState) userData->currentWave = 1;
  // Leaving kBattleStageCleared here keeps the same clear from being handled again during the exit
  // delay.
  battleState = kBattleFinished;
  userData->resumeBattle = false;
  saveAllUnitsData();
  userData->saveGame(1);
  scheduleNextScene(kShortExitDelay);
}

void BattleBoard::handleSpecialWon() {
  dataManager->BattleType = kBattleStage;
  allUnitIdleAction();
  showResultMessage(12103, 12104);
  if (battleScene) battleScene->resetAllGlobalSkillCastTime();
  battleState = kBattleFinished;
  userData->resumeBattle = false;
  // Raised before saveGame so that the stored game includes the new level; the time-over handler
  // ends the same way but grants none.
  userData->addSubBossLevel(1);
  saveAllUnitsData();
  userData->saveGame(1);
  scheduleNextScene(kLongExitDelay);
}

void BattleBoard::handleTimeOver() {
  dataManager->BattleType = kBattleStage;
  allUnitIdleAction();
  showResultMessage(12105, 12106);
  if (battleScene) battleScene->resetAllGlobalSkillCastTime();
  battleState = kBattleFinished;
  userData->resumeBattle = false;
  saveAllUnitsData();
  userData->saveGame(1);
  scheduleNextScene(kLongExitDelay);
}

// The wave falls back to 1 while currentState and currentStage stay, so the same stage is fought
// again from its start.
void BattleBoard::handleDefeated() {
  dataManager->BattleType = kBattleStage;
  allUnitIdleAction();
  showResultMessage(12107, 12108);
  if (battleScene) battleScene->resetAllGlobalSkillCastTime();
  userData->currentWave = 1;
  battleState = kBattleFinished;
  userData->resumeBattle = false;
  saveAllUnitsData();
  userData->SceneMode = 2;
  userData->saveGame(1);
  scheduleNextScene(kShortExitDelay);
}

// A match of type 1 waits for a touch and sends no report; other types finish at once and hand the
// result to the exit services. Neither path schedules the next scene here.
void BattleBoard::handleArenaResult(bool won) {
  allUnitIdleAction();
  if (userData->ArenaMatchType == 1) {
    showResultMessage(won ? 10171 : 10172, won ? 10173 : 10174);
    if (battleScene) battleScene->showTouchWaitLabel();
    // Without a main screen nobody sets the waiting state; the result must still be handled once.
    if (battleState == kBattleArenaWon || battleState == kBattleArenaLost) battleState = kBattleArenaWaitTouch;
    return;
  }
  showResultMessage(won ? 10169 : 10170, won ? 10173 : 10174);
  battleState = kBattleFinished;
  BattleExitServices* exits = BattleExitServices::installed();
  if (!exits) return;
  // Without an opponent record the report carries an empty nickname.
  const std::string nickname = userData->arenaOpponent ? userData->arenaOpponent->nickname : std::string();
  exits->reportArenaResult(won, nickname, userData->win, userData->defeat, userData->point);
}

void BattleBoard::scheduleNextScene(float delay) {
  scheduleOnce([this](float dt) { nextSceneEvent(dt); }, delay, "nextScene");
}

// Listeners go first, so that touches no longer reach the board during the half-second fade.
// Without exit services or a loading scene the current scene stays.
void BattleBoard::nextSceneEvent(float) {
  auto* director = engine::Director::getInstance();
  director->getEventDispatcher()->removeAllEventListeners();
  BattleExitServices* exits = BattleExitServices::installed();
  if (!exits) return;
  if (engine::Scene* loading = exits->createLoadingScene()) {
    director->replaceScene(engine::TransitionFade::create(0.5f, loading));
  }
}
