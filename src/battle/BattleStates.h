#pragma once
// The board's state machine (BattleBoard::battleState): what the board does each frame and what the
// main screen waits for.
#include <cstdint>

enum BattleState : int32_t {
  kBattleRunning = 1,
  kBattleNextWave = 2,
  kBattleStageCleared = 3,
  kBattleSpecialWon = 4,
  kBattleTimeOver = 5,
  kBattleDefeated = 6,
  kBattleArenaWon = 7,
  kBattleArenaLost = 8,
  kBattleArenaWaitTouch = 9,
  kBattleFinished = 10,
};
