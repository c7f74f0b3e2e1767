// Questions about a unit's statuses, and the freezing entry point. Ended statuses never count.
#include "battle/BattleBoard.h"
#include "model/units/StatusTable.h"

namespace {

constexpr int kBulletLevels = 5;
constexpr int kIcingSeconds = 20;

}  // namespace

// Null stands for a missing unit as well as a missing status. Whether the unit is alive is not
// looked at.
BuffObj* BattleBoard::getBuffObject(Unit* unit, int type) {
  if (!unit || !unit->isExistUnit()) return nullptr;
  for (BuffObj* entry : unit->buffs) {
    if (!entry->isRemoved && entry->buffType == type) return entry;
  }
  return nullptr;
}

bool BattleBoard::isBuffCheckUnit(Unit* unit, int type, bool evenDead) {
  if (!unit || !unit->isExistUnit()) return false;
  return (unit->isAlive || evenDead) && getBuffObject(unit, type) != nullptr;
}

// A type without an entry in the status table counts as harmless.
bool BattleBoard::isDebuffCheckIndex(int type) {
  const StatusInfo* info = statusInfo(type);
  return info && info->harmful;
}

bool BattleBoard::isDebuffCheckUnit(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return false;
  for (BuffObj* entry : unit->buffs) {
    if (!entry->isRemoved && isDebuffCheckIndex(entry->buffType)) return true;
  }
  return false;
}

// Relies on the five bullet types having consecutive values: level 3 asks for kBuffBulletX1 + 2.
// The lowest level present wins, and 0 means none, a dead unit or no unit.
int BattleBoard::getCurrentBulletLevel(Unit* unit) {
  for (int level = 1; level <= kBulletLevels; ++level) {
    if (isBuffCheckUnit(unit, kBuffBulletX1 - 1 + level, false)) return level;
  }
  return 0;
}

// A shield blocks the ice, and a unit already frozen is left as it is, so its time is not
// extended.
void BattleBoard::icingUnit(Unit* unit) {
  if (!unit || !unit->isExistUnit() || !unit->isAlive) return;
  if (getBuffObject(unit, kBuffProtect) || getBuffObject(unit, kBuffIcing)) return;
  drawBuffUnit(unit, kBuffIcing, kIcingSeconds);
}
