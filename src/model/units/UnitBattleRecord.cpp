// Damage taken, the damage-per-second window and the battle statistics of a unit.
#include <algorithm>
#include <array>
#include <numeric>

#include "model/data/BattleTypes.h"
#include "model/units/Unit.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kPlayerSide = 1;
constexpr int32_t kOwnReviveSeconds = 60;    // own units, and both sides in the arena
constexpr int32_t kEnemyReviveSeconds = 10;

// The counted statistics by UnitStatistic id 1 to 15; 16 and 17 are the rebirth and class-change
// counts.
constexpr std::array<double Unit::*, 15> kStatistics = {
    &Unit::battleKills,   &Unit::totalKills,   &Unit::dps,           &Unit::bestDps,
    &Unit::totalDamage,   &Unit::healingDone,  &Unit::damageTaken,   &Unit::criticalHits,
    &Unit::totalExp,      &Unit::resurrections, &Unit::etherSpent,   &Unit::etherGained,
    &Unit::coinsEarned,   &Unit::deaths,       &Unit::secondsInBattle,
};
constexpr int kRebirthStatistic = 16;
constexpr int kClassChangeStatistic = 17;

}  // namespace

void Unit::setDamage(double damage) {
  if (damage > 0) damageTaken += damage;
  hp -= damage;
  if (hp <= 0) {
    isAlive = false;
    hp = 0;
    const bool longWait = homeSide == kPlayerSide || DataManager::getInstance()->BattleType == kBattleArena;
    reviveCountdown = longWait ? kOwnReviveSeconds : kEnemyReviveSeconds;
    if (iceSprite) iceSprite->setOpacity(0);
  } else {
    hp = std::min(hp, maxHp);
  }
  updateHpBar();
}

void Unit::setDpsDamageValue(double damage) {
  totalDamage += damage;
  recentDamage += damage;
}

double Unit::getCurDpsValue(int window) {
  secondsInBattle += 1;
  if (dpsSamples.size() >= kMaxDpsSamples) dpsSamples.erase(dpsSamples.begin());
  dpsSamples.push_back(recentDamage);
  recentDamage = 0;
  // A window below one sample would divide by nothing.
  const size_t divisor = std::min(dpsSamples.size(), static_cast<size_t>(std::max(window, 1)));
  dps = std::accumulate(dpsSamples.begin(), dpsSamples.end(), 0.0) / static_cast<double>(divisor);
  bestDps = std::max(bestDps, dps);
  return dps;
}

double Unit::getAnalyticsValue(int statisticId) const {
  if (statisticId >= 1 && statisticId <= static_cast<int>(kStatistics.size())) {
    return this->*kStatistics[statisticId - 1];
  }
  if (statisticId == kRebirthStatistic) return rebirthCount;
  if (statisticId == kClassChangeStatistic) return classChangeCount;
  return 0.0;
}
