// The stat computation of a unit: class, level, equipment, bonus stats, passives and condition.
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/units/Unit.h"
#include "model/units/UnitNumbers.h"

namespace {

// Level growth per level of the enemy side, slower than the player's (Unit::kPlayerHpPerLevel and
// kPlayerAttackPerLevel). Single-precision constants widened.
constexpr double kEnemyHpPerLevel = 4.25;
constexpr double kEnemyAttackPerLevel = static_cast<double>(0.475f);
// Because the result is truncated, growth shows only once a whole point is reached: defence 10
// gives 10.9, so 10, at level 20 and 11.035, so 11, at level 23.
constexpr double kDefencePerLevel = static_cast<double>(0.045f);
constexpr int kEnemySide = 2;

// The product is truncated: a base speed of 4 becomes 6.6 and then 6.
constexpr float kHasteFactor = 1.65f;

// Passives that act on the stat computation.
constexpr int kPassiveEtherCost = 73030;
constexpr int kPassiveCooldown = 73031;
constexpr int kPassiveLowHpSpeed = 73039;
constexpr int kPassiveAttack = 73040;
constexpr int kPassiveMaxHp = 73041;
constexpr int kPassiveDefenceFirst = 73042;  // 73042 to 73045: sword, staff, bow, bomb defence

constexpr double kTenPercentMore = static_cast<double>(1.1f);

// Condition state and maximum hit point factor by condition life (index 0 to 10, clamped).
struct ConditionRow {
  int32_t state;
  double maxHpFactor;
};
constexpr std::array<ConditionRow, 11> kConditions = {{
    {4, 0.5},
    {4, 0.5},
    {3, static_cast<double>(0.8f)},
    {2, 1.0},
    {1, 1.0},
    {1, 1.0},
    {0, 1.0},
    {0, 1.0},
    {0, 1.0},
    {0, 1.0},
    {0, 1.0},
}};

// Speed bonus of passive 73039 by hit points left, in percent: (above, up to, bonus).
struct LowHpSpeedRow {
  float above;
  float upTo;
  int32_t bonus;
};
// The upper end belongs to the band: exactly 50 percent gives 1 and exactly 30 gives 2. Above 50
// there is no bonus, and the last band has no lower end.
constexpr std::array<LowHpSpeedRow, 3> kLowHpSpeed = {{
    {30.f, 50.f, 1},
    {5.f, 30.f, 2},
    {-std::numeric_limits<float>::infinity(), 5.f, 3},
}};

constexpr int kMaxConditionLife = 10;
constexpr int32_t kConditionTimerSeconds = 600;

}  // namespace

// The order of the steps fixes what each bonus covers: level growth, equipment, bonus stats,
// passives, then the condition factor on the maximum hit points. Moving a step changes the
// numbers, since the passives and the condition multiply what came before.
void Unit::setUnitBattleStat(bool keepHp) {
  const double previousHp = hp;
  resetParam();

  const double wideLevel = static_cast<float>(level);
  const bool enemy = currentSide == kEnemySide;
  // An enemy of level 10 with a class value of 100 gets 100 + 10 x 4.25 = 142.5.
  maxHp = std::fma(wideLevel, enemy ? kEnemyHpPerLevel : Unit::kPlayerHpPerLevel, maxHp);
  // An attack of zero stays zero at every level; the same holds for each defence below.
  if (attack > 0) attack = std::fma(wideLevel, enemy ? kEnemyAttackPerLevel : Unit::kPlayerAttackPerLevel, attack);
  for (int32_t& value : defence) {
    if (value > 0) value = saturateToInt32(std::fma(wideLevel, kDefencePerLevel, value));
  }

  // An item with part 0 counts as no item. It is removed before the sums, the same rule by which
  // setUnitDataInfo fills the slots.
  for (auto& item : equipment) {
    if (item && item->part == 0) item.reset();
  }
  for (auto& item : equipment) addParamFromItem(item.get());

  // Taken after the equipment but before the bonus for the unit's own kind, so that
  // getAttackDamageValue can add another kind's bonus to it instead.
  baseAttack = attack;
  maxHp += bonusStats[0];
  if (attackKind >= 0 && attackKind <= 3) attack += bonusStats[1 + attackKind];
  // getSpeedValue starts from this value each time, so haste does not build up over repeated
  // calls.
  baseSpeed = speed;
  for (size_t i = 0; i < defence.size(); ++i) {
    defence[i] = saturateToInt32(static_cast<float>(defence[i]) + bonusStats[5 + i]);
  }
  critical = saturateToInt32(static_cast<float>(critical) + bonusStats[9]);

  // Back to the base values first, so that a reduction from an earlier computation neither adds up
  // nor outlasts its passive.
  for (auto& entry : battleMacro) {
    entry->etherCost = entry->baseEtherCost;
    entry->cooldownNeeded = entry->baseCooldown;
  }
  // Comes after the equipment, which may have added passives of its own, and after the bonus
  // stats, which the ten percent therefore includes.
  applyStatPassives();

  // Kept without the condition factor: setUnitConditionState multiplies from it and can be called
  // again without shrinking the maximum twice.
  baseMaxHp = maxHp;
  setUnitConditionState();
  if (keepHp) {
    // Hit points are capped and not raised: 80 left with a new maximum of 60 becomes 60, with a
    // new maximum of 200 it stays 80.
    hp = std::min(previousHp, maxHp);
  } else {
    hp = maxHp;
    maxExp = getCurrentMaxExp();
  }

  // Each computation of a boss moves its next phase threshold another 5 % down.
  if (isBoss) {
    // With a maximum of 1000, phase 1 puts the threshold at about 950 and phase 2 at about 900.
    const double phaseShare = static_cast<float>(bossPhase) * 0.05f;
    bossPhaseHp = std::fma(-maxHp, phaseShare, maxHp);
    bossPhase = saturatedSum(bossPhase, 1);
  }
}

void Unit::applyStatPassives() {
  if (isPassiveCheck(kPassiveEtherCost)) {
    for (auto& entry : battleMacro) {
      // Truncated in favour of the unit: a base cost of 12 gives 9.6, so 9.
      entry->etherCost = saturateToInt32(static_cast<float>(entry->baseEtherCost) * 0.8f);
    }
  }
  if (isPassiveCheck(kPassiveCooldown)) {
    for (auto& entry : battleMacro) {
      // The shortened cooldown is cut to a whole number although the field is a float: 5 gives
      // 4.5, so 4.
      entry->cooldownNeeded = static_cast<float>(saturateToInt32(entry->baseCooldown * 0.9f));
    }
  }
  if (isPassiveCheck(kPassiveAttack)) attack *= kTenPercentMore;
  if (isPassiveCheck(kPassiveMaxHp)) maxHp *= kTenPercentMore;
  for (size_t i = 0; i < defence.size(); ++i) {
    if (isPassiveCheck(kPassiveDefenceFirst + static_cast<int>(i))) {
      defence[i] = saturateToInt32(static_cast<float>(defence[i]) * 1.1f);
    }
  }
}

// Zero and negative item values are ignored, so an item cannot lower a stat. Its passive is added
// once, even when two items carry the same one.
void Unit::addParamFromItem(Item* item) {
  if (!item) return;
  if (item->hp > 0) maxHp += item->hp;
  if (item->attack > 0) attack += item->attack;
  for (size_t i = 0; i < defence.size(); ++i) {
    if (item->defence[i] > 0) defence[i] = saturatedSum(defence[i], item->defence[i]);
  }
  if (item->critical > 0) critical = saturatedSum(critical, item->critical);
  if (item->speed > 0) speed = saturatedSum(speed, item->speed);
  if (item->passiveId > 0 &&
      std::find(passiveSkills.begin(), passiveSkills.end(), item->passiveId) == passiveSkills.end()) {
    passiveSkills.push_back(item->passiveId);
    noteSearchChange();
  }
}

// Also stores the result in speed. The bonus for low hit points is added after haste and is not
// multiplied by it: 40 of 200 hit points is 20 percent and adds 2.
int Unit::getSpeedValue() {
  speed = isHasted ? saturateToInt32(static_cast<float>(baseSpeed) * kHasteFactor) : baseSpeed;
  if (isPassiveCheck(kPassiveLowHpSpeed)) {
    // NaN (no maximum) falls in no band.
    const float percent = static_cast<float>(hp / maxHp * 100.0);
    for (const LowHpSpeedRow& row : kLowHpSpeed) {
      if (percent > row.above && percent <= row.upTo) {
        speed = saturatedSum(speed, row.bonus);
        break;
      }
    }
  }
  return speed;
}

// Changes the maximum but not hp, so callers bring hp into line afterwards. Condition life 2 gives
// state 3 and 80 percent of baseMaxHp.
void Unit::setUnitConditionState() {
  const ConditionRow& row = kConditions[std::clamp(conditionLife, 0, kMaxConditionLife)];
  conditionState = row.state;
  maxHp = baseMaxHp * row.maxHpFactor;
}

void Unit::recoveryConditionLife() {
  // Limiting before adding keeps 10 at 10 and keeps the sum from overflowing.
  conditionLife = std::min(conditionLife, kMaxConditionLife - 1) + 1;
  setUnitConditionState();
  conditionTimer = kConditionTimerSeconds;
  hp = maxHp;
}

double Unit::getAttackDamageValue(int skillId) {
  if (skillId <= kBasicAttack) return attack;
  const SkillInfo* entry = getSkillInfoFromSkillIndex(skillId);
  if (!entry) return attack;
  // Kind 4 is the unit's own attack; 0 to 3 add that kind's bonus to the base attack.
  if (entry->damageKind == 4) return attack;
  double value = attack;
  // baseAttack was taken before the attack passive was applied, so for these kinds the ten percent
  // is added on the next line.
  if (entry->damageKind >= 0 && entry->damageKind <= 3) value = bonusStats[1 + entry->damageKind] + baseAttack;
  if (isPassiveCheck(kPassiveAttack)) value *= kTenPercentMore;
  return value;
}

double Unit::getMagicDamageValue() const { return bonusStats[2] + baseAttack; }
