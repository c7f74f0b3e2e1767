/*
 * Turns a rolled value into final damage through a fixed chain: immunity, dodge, multipliers with
 * the critical strike, block, evasion and the defence reduction. Immunity, dodge, block and
 * evasion end the chain early with their own outcome. No state is kept between calls, but the
 * draws come from the shared random engine, so changing their order or number shifts the results
 * of whatever draws next.
 */
#include "battle/combat/DamageFormula.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/util/Random.h"

namespace {

// Extra multiplier of the skills that hit harder, in single precision.
struct CodeBonus {
  int32_t code;
  float bonus;
};
// Bonuses are added to the multiplier, not multiplied in: 71023 with attack up gives 2 + 2 = 4.
// The lookup does not stop at a match, so a code listed twice would count twice.
constexpr std::array<CodeBonus, 8> kCodeBonuses = {{
    {71001, 1.f},
    {71012, 1.f},
    {71003, 0.5f},
    {71021, 0.5f},
    {71022, 0.6f},
    {71023, 2.f},
    {71030, 1.5f},
    {71057, 1.5f},
}};

constexpr std::array<float, 5> kBulletBonus = {0.4f, 0.8f, 1.2f, 1.6f, 2.0f};

constexpr float kCriticalBonus = 1.5f;
constexpr int kCriticalRange = 2999;

// Hurt bands of the victim, by hit points left in percent.
enum class HurtBand { None, Light, Heavy, Near };  // above 50, 30..50, 5..30, 5 and below
// Upper bounds are inclusive: 50 is Light, 30 is Heavy, 5 is Near. Zero hit points out of zero
// give NaN, which fails every comparison.
HurtBand hurtBand(float percent) {
  if (percent > 30.f && percent <= 50.f) return HurtBand::Light;
  if (percent > 5.f && percent <= 30.f) return HurtBand::Heavy;
  if (percent <= 5.f) return HurtBand::Near;
  return HurtBand::None;  // above 50, and NaN
}
int dodgeChance(HurtBand band) {
  switch (band) {
    case HurtBand::Light: return 5;
    case HurtBand::Heavy: return 10;
    case HurtBand::Near: return 25;
    case HurtBand::None: break;
  }
  return 0;
}
double hurtFactor(HurtBand band) {
  switch (band) {
    case HurtBand::Light: return static_cast<double>(1.1f);
    case HurtBand::Heavy: return 1.5;
    case HurtBand::Near: return 2.0;
    case HurtBand::None: break;
  }
  return 1.0;
}

constexpr int32_t kRankCap = 20;
constexpr double kLnOf50000 = 10.819778284410283;
constexpr double kBlockFrom = 300;
constexpr double kBlockFull = 900;
constexpr int64_t kMaxBlockChance = 600;
constexpr int kBlockRange = 2999;
constexpr int32_t kEvasionFromSpeed = 14;
constexpr int32_t kEvasionFullSpeed = 315;
constexpr int32_t kMaxEvasionChance = 300;
constexpr int kEvasionRange = 999;
constexpr double kDefenceShare = static_cast<double>(0.01f);
constexpr double kAggroShare = static_cast<double>(0.1f);
constexpr double kMaxReduction = static_cast<double>(0.95f);

// Attack up wins when both attack statuses are present. Attack up, berserker and bullet level 5
// sum to 2 + 2 + 2 = 6.
float attackMultiplier(const DamageFormulaInput& in) {
  float m = in.attackUp ? 2.f : (in.attackDown ? 0.5f : 1.f);
  if (in.berserker) m += 2.f;
  if (in.meisterOnTransformed) m += 0.5f;
  for (const CodeBonus& row : kCodeBonuses) {
    if (row.code == in.code) m += row.bonus;
  }
  if (in.bulletLevel >= 1 && in.bulletLevel <= static_cast<int32_t>(kBulletBonus.size())) {
    m += kBulletBonus[in.bulletLevel - 1];
  }
  return m;
}

}  // namespace

float hurtPercent(double hp, double maxHp) { return static_cast<float>(hp / maxHp * 100.0); }

DamageFormulaResult applyDamageFormula(const DamageFormulaInput& in, double x) {
  DamageFormulaResult result;
  if (in.immune) {
    result.damage = 1;
    result.outcome = DamageOutcome::Immune;
    return result;
  }

  const HurtBand band = hurtBand(hurtPercent(in.victimHp, in.victimMaxHp));
  // The passive is tested first so that other victims use no draw; with it, a draw is used even at
  // chance 0.
  if (in.dodgesWhenHurt && engine::Random::intInRange(0, 99) < dodgeChance(band)) {
    result.outcome = DamageOutcome::Dodged;
    return result;
  }

  float m = attackMultiplier(in);
  // Being additive, a critical lifts a multiplier of 1 to 2.5 but one of 4 only to 5.5.
  if (engine::Random::intInRange(0, kCriticalRange) < in.critical) {
    m += kCriticalBonus;
    result.critical = true;
  }
  x *= static_cast<double>(m);
  if (in.takesMoreWhenHurt) x *= hurtFactor(band);

  // Only a victim of higher rank gains. Attacker rank 10 against rank 25, capped to 20, is a gap
  // of 10 and a bonus of 120.
  const int32_t gap = std::max(0, std::min(in.victimRank, kRankCap) - std::min(in.attackerRank, kRankCap));
  const double rankBonus = gap == 0 ? 0.0 : 30.0 + 9.0 * gap;
  double factor = in.victimTransformed ? 3.0 : 1.0;
  if (in.defenceUp) {
    factor += 1.5;
  } else if (in.defenceDown) {
    factor -= 0.5;
  }
  const double defence = static_cast<double>(in.defence);
  const double u = rankBonus + defence * factor;
  double w = 0.5 * std::log(u) / kLnOf50000;
  // The negated test also catches NaN, which the logarithm of a negative value gives.
  if (!(w >= 0)) w = 0;  // negative, and the logarithm of nothing

  if (u > kBlockFrom) {
    const int64_t whole = static_cast<int64_t>(u);
    // A value of 600 blocks 300 times in 3000; from 900 on the chance stays at 600.
    const int64_t chance = whole <= static_cast<int64_t>(kBlockFull) ? whole - static_cast<int64_t>(kBlockFrom) : kMaxBlockChance;
    if (engine::Random::intInRange(0, kBlockRange) < chance) {
      result.outcome = DamageOutcome::Blocked;
      return result;
    }
    // The excess over 900 comes off as a flat amount, before the percentage reduction: 1500
    // removes 600.
    if (u > kBlockFull) x -= u - kBlockFull;
  }

  const int32_t speed = in.victimSpeed;
  if (speed >= kEvasionFromSpeed) {
    // Speeds 14 and 15 give -1 and 0, so they cannot evade yet still use a draw.
    const int32_t chance = speed <= kEvasionFullSpeed ? speed - 15 : kMaxEvasionChance;
    if (engine::Random::intInRange(0, kEvasionRange) < chance) {
      result.damage = 1;
      result.outcome = DamageOutcome::Evaded;
      return result;
    }
  }

  // Piercing skips only this reduction; the block and the flat loss above still applied. The rank
  // bonus enters here only through w.
  if (!in.piercesDefence) {
    double reduction = w + kDefenceShare * defence * factor;
    if (in.aggro) reduction += kAggroShare;
    reduction = std::min(reduction, kMaxReduction);
    x -= reduction * x;
  }
  // Less than 1 becomes 0 while the outcome stays Dealt, so such a hit shows no miss caption.
  result.damage = x < 1 ? 0.0 : x;
  return result;
}
