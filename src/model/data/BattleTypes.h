#pragma once
// What kind of battle the next battle screen runs (DataManager::BattleType).
#include <cstdint>

enum BattleKind : int32_t {
  kBattleStage = 0,
  kBattleOrbMine = 1,
  kBattleCrystalMine = 2,
  kBattleMiningEvent = 3,
  kBattleBoss = 4,
  kBattleSubEvent = 5,
  kBattleArena = 6,
};
