#pragma once
// The board's test fixture: a fresh data manager (with the bundled master data) and a new game's
// player state per test, the bundled and generated art on the search path, both random engines
// seeded, and the recording main screen installed. startBattle() builds a board in stage-battle mode
// on the running scene and places the roster's line-up, as the main screen does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/BattleExitServices.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "battle_runs.h"
#include "recording_scene.h"
#include "../common/game_test.h"

namespace battle_test {

class BattleTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    dataManager->isLowEffect = false;
    dataManager->seOn = true;
    dataManager->maxParticleCount = 10;
    dataManager->battleSpeed = 1.0f;
    dataManager->BattleType = kBattleStage;
    // The new game's starting items are drawn too: seed before it is made.
    seed(SEED);
    userData = UserData::getInstance();
    userData->SceneMode = 1;
    BattleExitServices::install(&screen);
  }

  void TearDown() override {
    releaseBoard();
    BattleExitServices::install(nullptr);
    GameTest::TearDown();
  }

  // Both generators: the shared engine and the C-generator stand-in.
  static void seed(uint32_t value) {
    engine::Random::seed(value);
    engine::CRandom::srand(value);
  }

  // A board on the running scene for the player state's SceneMode and the data manager's
  // BattleType, with the screen's frame hook ahead of it; the roster's line-up is placed unless
  // `placeRoster` is false.
  BattleBoard* startBattle(bool placeRoster = true) {
    auto* hook = engine::create<SceneFrameHook>(&screen);
    scene()->addChild(hook);
    board = engine::create<BattleBoard>();
    EXPECT_NE(board, nullptr);
    if (!board) return nullptr;
    boardHold_ = board;
    board->battleScene = &screen;
    screen.board = board;
    scene()->addChild(board);
    if (placeRoster) {
      for (const UnitDataInfo& record : userData->unitList) board->addJoinUnit(record, 1, true, false);
    }
    return board;
  }

  // Takes the board off the scene and lets go of it.
  void releaseBoard() {
    if (board) board->removeFromParent();
    board = nullptr;
    boardHold_.reset();
  }

  // Frames of 1/60 s until the board reaches `state` or the frames run out; true when it did.
  bool runUntilState(int state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (board->battleState == state) return true;
      frames(1);
    }
    return board->battleState == state;
  }

  // Frames until the battle is finished (state 10) or `maxFrames` have run, sampling the trace and
  // watching the counts on every frame; `everySecond` runs once per battle second when given.
  RunReport runToEnd(int maxFrames, BattleTrace* trace = nullptr, const std::function<void(int)>& everySecond = {}) {
    RunReport report;
    int lastSecond = dataManager->battleSeconds;
    for (; report.frames < maxFrames && board->battleState != kBattleFinished; ++report.frames) {
      frames(1);
      report.lowestEnemiesLeft = std::min(report.lowestEnemiesLeft, board->wave.enemiesLeft);
      report.lowestParticleCount = std::min(report.lowestParticleCount, board->budgets.particleCount);
      if (trace) trace->sample(*board, dataManager->battleSeconds);
      if (everySecond && dataManager->battleSeconds != lastSecond) {
        lastSecond = dataManager->battleSeconds;
        everySecond(lastSecond);
      }
    }
    report.finished = board->battleState == kBattleFinished;
    return report;
  }

  // Every asset a run asked for that neither the assets nor the generated art provide.
  static std::string missingAssets() {
    std::string missing;
    for (const auto& what : engine::missingAssets()) missing += what + "\n";
    return missing;
  }

  UserData* userData = nullptr;
  RecordingScene screen;
  BattleBoard* board = nullptr;  // a child of the scene while the test runs

 private:
  // The fixture's own reference: the board outlives a scene change the battle's end asks for.
  engine::RefPtr<BattleBoard> boardHold_;
};

}  // namespace battle_test
