#pragma once
// The knobs of the stage table: how hard, how crowded and how rewarding a wave is along the world
// map. The balance pass tunes these numbers and nothing else; tools/stagegen/README.md explains them.

namespace stagegen {

struct StageCurve {
  // Enemy level, by progress p from 0 (state 1, stage 1, wave 1) to 1 (the last wave of state 14):
  // levelAtStart + (levelAtEnd - levelAtStart) * p^levelPower. A power above 1 keeps the first
  // states gentle and steepens the climb once the roster has grown.
  double levelAtStart = 1.0;
  double levelAtEnd = 1500.0;
  double levelPower = 1.4;

  // Enemies per wave, on the same progress: countAtStart + (countAtEnd - countAtStart) * p^countPower.
  double countAtStart = 8.0;
  double countAtEnd = 45.0;
  double countPower = 0.6;

  // Coins a wave pays per kill (before the board's own rank and luck factors), from the enemy level.
  double coinAtStart = 15.0;
  double coinPerLevel = 15.0;

  // How many monster kinds of the state's theme a wave may draw when the state begins; one more
  // kind joins at each equal share of the state's waves until the whole theme fights.
  int kindsAtStateStart = 2;

  // The last waves of every stage bring a wave boss: one boss wave per wavesPerBossWave waves of the
  // stage, at least one. A boss fights at the wave's level times bossLevelRatio, and its wave brings
  // bossWaveExtraEnemies more enemies (the boss among them).
  int wavesPerBossWave = 20;
  double bossLevelRatio = 1.25;
  int bossWaveExtraEnemies = 4;

  // The deep-dark dungeon's hundred floor rows start where state 14 ends. The board adds 1200 levels
  // and 1100 coins for every hundred floors climbed, so these slopes make floor 101 follow floor 100.
  int dungeonLevelPerFloor = 12;
  int dungeonCoinPerFloor = 11;
};

}  // namespace stagegen
