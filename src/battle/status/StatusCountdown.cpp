// The battle second of a unit's statuses: what each does per second, the countdown, and the end.
#include <algorithm>
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/util/Random.h"
#include "model/display/FrameNames.h"
#include "model/units/StatusTable.h"

namespace {

constexpr int kTrueDamage = 71999;
constexpr double kTickFloor = 5.0;

// A random amount on base b: uniform on [0.7 b, 1.3 b), never below 1.
double tickAmount(double base) { return std::max(1.0, engine::Random::realInRange(0.7 * base, 1.3 * base)); }

}  // namespace

void BattleBoard::countdownBuffUnit(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  const std::vector<engine::RefPtr<BuffObj>> walk(unit->buffs.begin(), unit->buffs.end());
  for (BuffObj* status : walk) {
    if (status->isRemoved) continue;
    const StatusInfo* info = statusInfo(status->buffType);
    switch (info ? info->tick : StatusTick::None) {
      case StatusTick::DamageFromHp:
        damageProcessUnit(unit, tickAmount(std::max(kTickFloor, 0.05 * unit->hp)), kTrueDamage, false, true);
        break;
      case StatusTick::DamageFromMaxHp:
        damageProcessUnit(unit, tickAmount(std::max(kTickFloor, 0.01 * unit->maxHp)), kTrueDamage, false, true);
        break;
      case StatusTick::HealWhenPassive:
        if (!unit->isPassiveCheck(info->tickPassive)) break;
        [[fallthrough]];
      case StatusTick::HealFromMaxHp:
        if (unit->hp < unit->maxHp) healingUnit(unit, tickAmount(std::max(kTickFloor, 0.01 * unit->maxHp)));
        break;
      case StatusTick::None:
        break;
    }
    // The tick may have ended it (a heal thaws, a fatal tick ends every status).
    if (status->isRemoved) continue;

    if (!status->isTimeless) --status->remainTime;
    if (status->buffType == kBuffDeathCall) {
      if (!unit->deathCallLabel) unit->addDeathcallLabel();
      if (unit->deathCallLabel) unit->deathCallLabel->setString(formatName("%d", status->remainTime));
    }
    if (status->remainTime <= 0) {
      if (status->buffType == kBuffDeathCall) damageProcessUnit(unit, 2.0 * unit->maxHp, kTrueDamage, false, true);
      removeBuffUnit(unit, status->buffType);
    }
  }
}
