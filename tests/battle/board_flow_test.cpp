// The frame update's state machine: the end tests of each battle type, the handlers of the end
// states with their saves and progress, the wait on the screen's hold, the fallen-body trim, and the
// per-frame charge and cooldown growth.
#include "battle_fixture.h"
#include "engine/io/Json.h"
#include "engine/testing/ScriptedRandom.h"
#include "model/data/StateMapTables.h"
#include "model/host/NativeUtils.h"
#include "model/units/SkillInfo.h"

namespace battle_test {
namespace {

// The helpers change only the isAlive flag and never touch wave.enemiesLeft, since no death
// processing runs. Each test therefore sets the counters itself and can pair "nobody alive" with
// any number still to come.
class BoardFlowTest : public BattleTest {
 protected:
  // Takes every enemy off the count, as if the wave's last enemy had just fallen.
  void killAllEnemies() {
    for (Unit* unit : board->units) {
      if (unit->currentSide == 2) unit->isAlive = false;
    }
  }
  // The first own fighter of the roster.
  Unit* ownUnit() { return board->getUnitFromIndex(0); }
};

// Three enemies are still counted as left, yet none is alive and no more can spawn. Waiting for
// enemiesLeft to reach zero would never end the wave, so allSpawned together with an empty field
// has to be enough. The flag must be cleared again, or the next wave would end as soon as its
// field was empty.
TEST_F(BoardFlowTest, WaveWhoseLastSpawnWasRefusedEndsWhenNoEnemyIsAlive) {
  startBattle();
  killAllEnemies();
  board->wave.allSpawned = true;
  board->wave.enemiesLeft = 3;
  frames(1);
  EXPECT_EQ(board->battleState, kBattleNextWave);
  EXPECT_FALSE(board->wave.allSpawned);
  EXPECT_EQ(userData->wavesCleared, 1);
}

// The counterpart of the test above: the same field and the same count, but allSpawned stays
// false, so a moment without living enemies is only a gap between spawns.
TEST_F(BoardFlowTest, AWaveWithEnemiesLeftToSpawnGoesOn) {
  startBattle();
  killAllEnemies();
  board->wave.enemiesLeft = 3;
  frames(1);
  EXPECT_EQ(board->battleState, kBattleRunning);
}

TEST_F(BoardFlowTest, NextWaveSavesAndSetsTheNextWaveUp) {
  startBattle();
  // With a single wave the stage would be cleared instead, and the next-wave state could not be
  // reached.
  ASSERT_GT(userData->stageWaveCount, 1);
  killAllEnemies();
  board->wave.enemiesLeft = 0;
  // A non-zero value is needed to see that the handler clears the per-wave statistics.
  ownUnit()->totalDamage = 99;
  frames(1);  // the end test
  ASSERT_EQ(board->battleState, kBattleNextWave);
  frames(1);  // the handler
  EXPECT_EQ(board->battleState, kBattleRunning);
  EXPECT_EQ(userData->currentWave, 2);
  EXPECT_EQ(board->wave.stageKey, "1_01_002");
  EXPECT_TRUE(userData->resumeBattle);
  EXPECT_EQ(ownUnit()->totalDamage, 0);
  EXPECT_EQ(screen.waveLabel, "2/" + std::to_string(userData->stageWaveCount));
  EXPECT_EQ(screen.enemyCountLabel, std::to_string(board->wave.enemyTotal) + "/" + std::to_string(board->wave.enemyTotal));
  EXPECT_EQ(screen.goalTotal(10), 1);
  EXPECT_EQ(screen.count("saveAllGlobalSkillCastTime"), 1);
  EXPECT_EQ(screen.count("showBattleStartBar"), 1);
  EXPECT_EQ(board->wave.enemiesSpawned, 0);
  // The save holds the new wave and a resumable battle.
  UserData::releaseInstance();
  // Releasing the instance first makes getInstance load the saved data again, so these checks read
  // what was written and not what was still in memory.
  UserData* reloaded = UserData::getInstance();
  EXPECT_EQ(reloaded->currentWave, 2);
  EXPECT_TRUE(reloaded->resumeBattle);
  // The fixture's pointer referred to the released instance and has to follow the new one before
  // anything else uses it.
  userData = reloaded;
}

TEST_F(BoardFlowTest, StageClearWaitsForTheHoldAndThenLeavesAfterFiveSeconds) {
  startBattle();
  // The wave number is raised only after the start, so the field is that of the first wave but the
  // end test takes it for the last one.
  userData->currentWave = userData->stageWaveCount;
  killAllEnemies();
  board->wave.enemiesLeft = 0;
  screen.battleEndHold = true;
  // The first frame finds the stage cleared; in the other nine the handler runs into the hold and
  // must neither show the message nor move on.
  frames(10);
  EXPECT_EQ(board->battleState, kBattleStageCleared);
  EXPECT_EQ(screen.count("showBattleMessage"), 0);
  screen.battleEndHold = false;
  frames(1);
  EXPECT_EQ(board->battleState, kBattleFinished);
  EXPECT_EQ(screen.count("showBattleMessage"), 1);
  // The message must not be the last call: the handler still has something to tell the screen
  // after it.
  EXPECT_EQ(screen.calls.back().find("showBattleMessage"), std::string::npos);
  EXPECT_EQ(userData->currentStage, 2);
  EXPECT_EQ(userData->currentWave, 1);
  EXPECT_FALSE(userData->resumeBattle);
  EXPECT_EQ(userData->stageClearWaves[0], userData->stageWaveCount);
  // The two ticks add up to 4.9 s and 5.1 s, one on each side of the five-second wait.
  tick(4.9f);
  EXPECT_EQ(screen.loadingScenesMade, 0);
  tick(0.2f);
  EXPECT_EQ(screen.loadingScenesMade, 1);
}

TEST_F(BoardFlowTest, LastStageOfAStateOpensTheNextState) {
  struct Case {
    int state;
    int nextState, nextStage, sceneMode;
    bool waveKept;
  };
  // From state 3 the player goes straight on in scene mode 1 at wave 1. From state 14 the next
  // state is 15, the dungeon, which is entered through scene mode 2 and keeps the wave number.
  for (const Case& c : {Case{3, 4, 1, 1, false}, Case{14, 15, 1, 2, true}}) {
    SCOPED_TRACE(c.state);
    userData->SceneMode = 1;
    userData->currentState = c.state;
    // The table has one entry per stage, so its size is the number of the last stage.
    userData->currentStage = static_cast<int>(StateMapTables::getStageCountByState(c.state).size());
    userData->currentWave = 1;
    startBattle();
    userData->currentWave = userData->stageWaveCount;
    const int wave = userData->currentWave;
    killAllEnemies();
    board->wave.enemiesLeft = 0;
    frames(2);
    EXPECT_EQ(board->battleState, kBattleFinished);
    EXPECT_EQ(userData->currentState, c.nextState);
    EXPECT_EQ(userData->currentStage, c.nextStage);
    EXPECT_EQ(userData->SceneMode, c.sceneMode);
    EXPECT_EQ(userData->currentWave, c.waveKept ? wave : 1);
    // The next case builds a new board on the same fixture, so this one has to go first.
    releaseBoard();
  }
}

TEST_F(BoardFlowTest, DungeonTenthFloorSavesTheBestAndGoesUpAFloor) {
  userData->currentState = 15;
  userData->currentStage = 1;
  // The dungeon's wave count is the floor rounded up to ten. Floor 20 therefore counts as the last
  // of 20 and clearing it clears the stage, while the following floor, 21, stays in state 15.
  userData->currentWave = 20;
  startBattle();
  ASSERT_EQ(userData->stageWaveCount, 20);
  killAllEnemies();
  board->wave.enemiesLeft = 0;
  frames(2);
  EXPECT_EQ(board->battleState, kBattleFinished);
  EXPECT_EQ(userData->getLastDungeonCount(), 20);
  EXPECT_EQ(userData->currentWave, 21);
  EXPECT_EQ(userData->currentState, 15);
}

TEST_F(BoardFlowTest, DefeatSendsBackToTheMapAtWaveOne) {
  startBattle();
  // Starting from wave 2 makes the return to wave 1 visible.
  userData->currentWave = 2;
  board->ownTower->hp = 0;
  // One frame detects the fallen tower and the second runs the defeat handler.
  frames(2);
  EXPECT_EQ(board->battleState, kBattleFinished);
  EXPECT_EQ(userData->currentWave, 1);
  EXPECT_EQ(userData->SceneMode, 2);
  EXPECT_EQ(screen.count("resetAllGlobalSkillCastTime"), 1);
  tick(5.1f);
  EXPECT_EQ(screen.loadingScenesMade, 1);
}

TEST_F(BoardFlowTest, BossBattleWithoutABossIsWonAtOnce) {
  dataManager->BattleType = kBattleBoss;
  // Code 0 places no boss, so the end test finds none alive in its first frame.
  userData->currentSubBossCode = 0;
  startBattle();
  frames(2);
  EXPECT_EQ(board->battleState, kBattleFinished);
  EXPECT_EQ(dataManager->BattleType, kBattleStage);
  EXPECT_EQ(screen.count("showBattleMessage"), 1);
  // A boss battle leaves after ten seconds, not five: nothing has happened at 9.9 s and the
  // loading scene exists at 10.1 s.
  tick(9.9f);
  EXPECT_EQ(screen.loadingScenesMade, 0);
  tick(0.2f);
  EXPECT_EQ(screen.loadingScenesMade, 1);
}

TEST_F(BoardFlowTest, MineBattleEndsWhenTimeRunsOut) {
  dataManager->BattleType = kBattleOrbMine;
  startBattle(false);
  board->wave.timeLeft = 0;
  frames(1);
  // Running out of time is a state of its own for one frame. Its handler then finishes the battle
  // and sets the type back to a stage battle, so the next start is an ordinary one.
  EXPECT_EQ(board->battleState, kBattleTimeOver);
  frames(1);
  EXPECT_EQ(board->battleState, kBattleFinished);
  EXPECT_EQ(dataManager->BattleType, kBattleStage);
}

TEST_F(BoardFlowTest, ArenaTimeOutComparesTheTowersAndATieLoses) {
  dataManager->BattleType = kBattleArena;
  struct Case {
    double own, enemy;
    int state;
  };
  for (const Case& c : {Case{100, 99, kBattleArenaWon}, Case{100, 100, kBattleArenaLost}, Case{5, 50, kBattleArenaLost}}) {
    startBattle(false);
    board->ownTower->hp = c.own;
    board->enemyTower->hp = c.enemy;
    board->wave.timeLeft = 0;
    // updateRunning is called directly so that only the end test runs. A full second frame would
    // let the handler replace the won or lost state before it could be read.
    board->updateRunning(1 / 60.f);
    EXPECT_EQ(board->battleState, c.state) << c.own << " " << c.enemy;
    releaseBoard();
  }
}

TEST_F(BoardFlowTest, FriendlyArenaResultWaitsForATouch) {
  dataManager->BattleType = kBattleArena;
  userData->ArenaMatchType = 1;
  startBattle(false);
  board->enemyTower->hp = 0;
  frames(2);
  EXPECT_EQ(board->battleState, kBattleArenaWaitTouch);
  EXPECT_EQ(screen.count("showTouchWaitLabel"), 1);
  EXPECT_TRUE(screen.arenaReports.empty());
  // Without this touch the state would stay at waiting; friendly results are not reported, so no
  // answer from a server moves it on.
  screen.touchToContinue();
  EXPECT_EQ(board->battleState, kBattleFinished);
}

// The board hands the result to the game-server client, which builds the request (its body is
// tested on the real path in tests/scene/arena_battle_run_test.cpp).
TEST_F(BoardFlowTest, RankedArenaResultIsReportedOnceWithTheRecordFromBefore) {
  dataManager->BattleType = kBattleArena;
  userData->ArenaMatchType = 2;
  // The report has to carry the record as it stood before this battle, so a lost battle still
  // gives 4 defeats and not 5.
  userData->win = 3;
  userData->defeat = 4;
  userData->point = 1200;
  userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  // The space, the slash and the two-byte UTF-8 letter would all change if the board encoded the
  // name itself.
  userData->arenaOpponent->nickname = "Ra ra/\xc3\xa9";
  startBattle(false);
  board->ownTower->hp = 0;
  frames(2);
  EXPECT_EQ(board->battleState, kBattleFinished);
  ASSERT_EQ(screen.arenaReports.size(), 1u);
  const auto& report = screen.arenaReports[0];
  EXPECT_FALSE(report.won);
  EXPECT_EQ(report.opponentNickname, "Ra ra/\xc3\xa9") << "the client encodes it, not the board";
  EXPECT_EQ(report.oldWin, 3);
  EXPECT_EQ(report.oldDefeat, 4);
  EXPECT_EQ(report.oldPoint, 1200);
  // Further frames in the finished state must not send the result again.
  frames(5);
  EXPECT_EQ(screen.arenaReports.size(), 1u);
}

// An enemy that outlived its wave (charmed over to the player's side when the wave ended) and falls
// in the next one must not take the count below zero.
TEST_F(BoardFlowTest, EnemyCountNeverGoesBelowZero) {
  startBattle();
  Unit* leftover = nullptr;
  for (Unit* unit : board->units) {
    if (unit->currentSide == 2) leftover = unit;
  }
  ASSERT_NE(leftover, nullptr);
  board->wave.enemiesLeft = 0;
  leftover->hp = 0;
  leftover->isAlive = false;
  // The death is processed directly with the count already at zero, where a plain decrement would
  // give -1.
  board->toDieProcess(leftover);
  EXPECT_EQ(board->wave.enemiesLeft, 0);
}

TEST_F(BoardFlowTest, OneFallenBodyLeavesPerFrameWhileMoreThanTwentyLie) {
  startBattle();
  // Weak references do not keep the bodies alive, so they show whether leaving the list really
  // frees a unit.
  std::vector<engine::WeakRef<Unit>> bodies;
  for (int i = 0; i < 22; ++i) {
    Unit* body = board->addJoinEnemy(51, 1);
    // A refused spawn returns null once the wave's total is passed; raising the total by ten and
    // asking again always yields a body for this loop.
    if (!body) {
      board->wave.enemyTotal += 10;
      body = board->addJoinEnemy(51, 1);
    }
    ASSERT_NE(body, nullptr);
    body->isAlive = false;
    body->reviveCountdown = -1;
    board->fallenUnits.pushBack(body);
    bodies.emplace_back(body);
  }
  // The list goes 22, 21, 20 and then stays. The oldest body leaves first, and exactly twenty may
  // remain.
  frames(1);
  EXPECT_EQ(board->fallenUnits.size(), 21u);
  EXPECT_FALSE(bodies[0]);  // released and freed: references read as missing
  EXPECT_TRUE(bodies[1]);
  frames(1);
  EXPECT_EQ(board->fallenUnits.size(), 20u);
  frames(1);
  EXPECT_EQ(board->fallenUnits.size(), 20u);
  EXPECT_TRUE(bodies[2]);
}

// A skill whose per-frame increments are whole numbers lands exactly on its cooldown; it must still
// pass it and become ready (the readiness test is "above").
TEST_F(BoardFlowTest, CooldownGrowsPastItsNeedEvenWhenIncrementsLandOnIt) {
  startBattle();
  Unit* unit = ownUnit();
  unit->actionState = 2;  // busy: no decisions in this test
  SkillInfo* entry = unit->addBattleMacroEntry(71001);
  entry->enabled = true;
  entry->cooldownNeeded = 12;
  entry->cooldownProgress = 0;
  // The growth per update is log2 of the speed, capped at 14, plus 1. At speed 8 that is 4, so
  // three updates land exactly on 12 and a fourth is needed to pass it. Even at speed 1 the step
  // is 1, so 40 updates are enough.
  const double step = std::log2(std::min(unit->getSpeedValue(), 14)) + 1;
  for (int i = 0; i < 40; ++i) board->updateRunning(0.01f);  // f clamps to 1
  EXPECT_GT(entry->cooldownProgress, entry->cooldownNeeded);
  // Growth stops once the need is passed, so the overshoot is at most one step; the small addend
  // allows for rounding.
  EXPECT_LE(entry->cooldownProgress, entry->cooldownNeeded + step + 1e-4);
}

TEST_F(BoardFlowTest, ChargeGrowsByFrameFactorOverBattleSpeed) {
  struct Case {
    float dt, speed, expected;
  };
  // The growth is the frame factor divided by battle speed. A short frame of 0.01 s is raised to
  // factor 1, giving 1 at speed 1 and 1 / 0.5 = 2 at half speed; 0.0332 s is two units of 0.0166 s
  // and gives 2.
  for (const Case& c : {Case{0.01f, 1.0f, 1.0f}, Case{0.01f, 0.5f, 2.0f}, Case{0.0332f, 1.0f, 2.0f}}) {
    dataManager->battleSpeed = c.speed;
    startBattle();
    Unit* unit = ownUnit();
    unit->actionState = 2;
    unit->chargeTimer = 10;
    board->updateRunning(c.dt);
    EXPECT_NEAR(unit->chargeTimer, 10 + c.expected, 1e-4) << c.dt << " " << c.speed;
    releaseBoard();
  }
}

TEST_F(BoardFlowTest, FightersAreDrawnByHeightAndTheEnemyFrontFollowsThem) {
  startBattle();
  board->updateRunning(1 / 60.f);
  // These starting values and the else below are part of the expected result: an enemy that sets a
  // new top is not also tried as the bottom. A single enemy at 1200 gives top 1200 and bottom
  // 1400, so the front lies at 1300 and not at 1200.
  float top = 0, bottom = 1400;
  for (Unit* unit : board->units) {
    if (!unit->isExistUnit() || !unit->isAlive || !unit->isJoined) continue;
    EXPECT_EQ(unit->getLocalZOrder(), static_cast<int>(3000 - unit->getPositionY()) + (unit->isBoss ? 100 : 0));
    if (unit->currentSide == 2) {
      if (unit->getPositionY() > top) top = unit->getPositionY();
      else if (unit->getPositionY() < bottom) bottom = unit->getPositionY();
    }
  }
  EXPECT_FLOAT_EQ(board->enemyFrontY, bottom + (top - bottom) * 0.5f);
}

}  // namespace
}  // namespace battle_test
