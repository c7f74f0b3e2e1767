// What the board writes into the player state and asks of its fighters between waves: unit saves,
// map and dungeon progress, the boss check, the per-wave statistics reset and the deposit spacing.
#include "battle/BattleBoard.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace {
constexpr int kDungeonState = 15;
constexpr int kStageCount = 85;
constexpr float kDepositSpacing = 100.f;
}  // namespace

void BattleBoard::saveAllUnitsData() {
  if (dataManager->BattleType == kBattleArena) return;
  for (Unit* unit : units) {
    // Only the player's lasting fighters are saved: classes up to 32 that are neither summoned nor
    // timed.
    if (unit->currentSide == 1 && unit->classId <= 32 && !unit->isSummoned && !unit->isTimed) {
      userData->saveCurrentUnit(unit);
    }
  }
}

void BattleBoard::saveClearStageValue(bool unlockNext) {
  if (userData->currentState == kDungeonState) {
    // Progress only rises, so replaying a lower floor changes nothing. The return below keeps
    // dungeon floors out of the map's stage values.
    if (userData->getLastDungeonCount() < userData->currentWave) userData->setLastDungeonCount(userData->currentWave);
    return;
  }
  const int index = userData->getMapStageIndex();
  // An index outside the 85 stages writes nothing.
  if (index < 0 || index >= kStageCount) return;
  if (userData->getMapClearValue() < userData->currentWave) userData->stageClearWaves[index] = userData->currentWave;
  // A value of -1 marks a stage as not yet opened, and 0 opens it with no wave cleared. A next
  // stage that already holds progress keeps it, and index 84 has no successor.
  if (unlockNext && index != kStageCount - 1 && userData->stageClearWaves[index + 1] == -1) {
    userData->stageClearWaves[index + 1] = 0;
  }
}

bool BattleBoard::isSubBossAliveCheck() {
  for (Unit* boss : subBosses) {
    // An empty list gives false, which testBattleEnd takes as a win.
    if (boss->isAlive) return true;
  }
  return false;
}

void BattleBoard::resetAllUnitSumDamage() {
  for (Unit* unit : units) {
    if (unit->classId < 1 || unit->classId > 1000 || !unit->isOnBoard || unit->unitId < 0) continue;
    unit->totalDamage = 0;
    unit->totalExp = 0;
    unit->healingDone = 0;
    unit->damageTaken = 0;
  }
}

bool BattleBoard::isContainsResPos(Vec2 point) {
  for (Unit* unit : units) {
    // Strictly nearer than 100 counts as taken; a point exactly 100 away is free.
    if (boardDistance(point, unit->getPosition()) < kDepositSpacing) return true;
  }
  return false;
}
