#pragma once
// The stage's progress on the battle board: the stage row's key, level and reward, the wave's
// monster kinds and boss, how many enemies were spawned and are left, and the time left.
#include <cstdint>
#include <string>
#include <vector>

struct WaveProgress {
  std::string stageKey;
  int32_t enemyLevel = 0;
  int32_t waveReward = 0;
  int32_t waveBossKind = 0;
  int32_t waveBossLevel = 0;
  std::vector<int32_t> monsterKinds;
  bool bossPending = false;
  bool allSpawned = false;
  int32_t enemiesLeft = 10000;
  int32_t enemiesSpawned = 0;
  int32_t enemyTotal = 10000;
  int32_t timeLeft = 600;
};
