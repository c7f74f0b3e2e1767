// The moment a blow lands: its roll, and what belongs to the blow rather than to the damage
// (class effects, knock-back, counters, the berserker's splash, ice, the areas around the attacker).
#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"
#include "battle/combat/CombatIds.h"
#include "battle/combat/HitRoll.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/util/Random.h"

using namespace combat;

namespace {

constexpr int kVolcanoClass = 78;
constexpr int kDrainCode = 71038;
constexpr int kKnockbackCodes[] = {71012, 71003};
constexpr const char* kFlameSound = "sound/se_flame.wav";
constexpr const char* kSmallBombSound = "sound/se_smallBomb01.wav";
constexpr const char* kWhirlSound = "sound/se_wheelWind.wav";
constexpr const char* kBurstParticle = "particle/fireBallBombEff.plist";
constexpr float kCounterReach = 45.f;
constexpr float kSplashReach = 45.f;
constexpr float kLandingReach = 30.f;
constexpr float kFallingReach = 112.5f;
constexpr float kWhirlReach = 67.5f;
constexpr int kBerserkEffect = 20022;
constexpr int kFallingEffect = 20026;
// toDamageAction in HitReactions.cpp compares controlState with its own constant of this value, so
// the two must stay equal.
constexpr int kKnockedBack = 4;

bool present(const Unit* unit) { return unit && unit->isExistUnit(); }

// The fire burst at a point, under the particle budget, fading out in 0.1 s.
void fireBurst(BattleBoard& board, engine::Vec2 at) {
  // No particle may be granted, in which case the blow simply has no burst.
  engine::ParticleSystem* burst = board.makeBudgetParticle(kBurstParticle);
  if (!burst) return;
  burst->setPosition(at);
  board.addChild(burst, static_cast<int>(10000.f - at.y));
  // The board and the burst are both held until the fade ends, because stopParticle is called on
  // them only then.
  engine::RefPtr<BattleBoard> owner(&board);
  engine::RefPtr<engine::ParticleSystem> held(burst);
  burst->runAction(engine::Sequence::create(
      {engine::FadeOut::create(0.1f), engine::CallFunc::create([owner, held] { owner->stopParticle(held.get()); })}));
}

}  // namespace

// One roll serves the whole blow: the drain, knock-back and counter take half of it, the splash or
// the direct hit all of it. The side effects come first, and the blow itself ends either in the
// berserker's splash or in a single hit on the target.
void BattleBoard::attackImpact(Unit* attacker, Unit* target, int code) {
  if (battleState != kBattleRunning || !present(attacker) || !present(target)) return;
  const double v = rollHitValue(attacker->getAttackDamageValue(code));

  // At most one branch of this chain runs, so a transformed meister with a companion gets the
  // flame and none of the effects below it.
  if (attacker->classId == kMeisterClass && attacker->isTransformed && attacker->companion) {
    playEffectSound(kFlameSound);
    fireBurst(*this, target->getPosition());
  } else if (attacker->classId == kVolcanoClass && code == kBasicAttack) {
    playEffectSound(kSmallBombSound);
    fireBurst(*this, target->getPosition());
    makeFireObject(target->getPosition(), engine::Random::intInRange(22, 36), attacker);
  } else if (code == kDrainCode) {
    // The healing waits for the ether ball to arrive, so board and drainer are held until then. A
    // roll of 80 heals 40.
    engine::RefPtr<BattleBoard> board(this);
    engine::RefPtr<Unit> drainer(attacker);
    drawEtherBall(target->getPosition(), attacker->getPosition() + Vec2(0, 40),
                  [board, drainer, v] { board->healingUnit(drainer.get(), std::fabs(0.5 * v)); });
  }

  if (std::find(std::begin(kKnockbackCodes), std::end(kKnockbackCodes), code) != std::end(kKnockbackCodes)) {
    // This comes before the blow itself, so with a roll of 80 the landing damage of 40 is dealt
    // first.
    knockbackDamage(attacker, target, code, 0.5 * v);
  }

  // Either the buff or the passive is enough for a counter. It goes back from target to attacker
  // as true damage of half the roll, but at least 1.
  const bool counters = isBuffCheckUnit(target, kCounter, false) || target->isPassiveCheck(kPassiveCounter);
  if (counters && boardDistance(attacker->getPosition(), target->getPosition()) <= kCounterReach) {
    damageProcessUnit(target, attacker, std::max(1.0, 0.5 * v), kTrueDamage, false);
  }

  if (isBuffCheckUnit(attacker, kBerserker, false)) {
    drawEffect(kBerserkEffect, attacker->getPosition() + Vec2(0, 50), static_cast<float>(attacker->getLocalZOrder() + 52),
               1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
    // The loop runs over a copy, so a change to units during the damage calls does not disturb it.
    const engine::RefVector<Unit> all = units;
    for (Unit* unit : all) {
      // There is no separate hit on the target: it stands at distance 0 from itself and is struck
      // by this loop like its neighbours.
      if (!unit->isAlive || unit->currentSide == attacker->currentSide) continue;
      if (boardDistance(target->getPosition(), unit->getPosition()) >= kSplashReach) continue;
      damageProcessUnit(attacker, unit, v, kBasicAttack, true);
    }
    // The berserker pays for the splash with a share of its own maximum health, at least 1,
    // whatever the number of units hit.
    damageProcessUnit(attacker, std::max(1.0, attacker->maxHp * kLifeShare), kTrueDamage, false, true);
    return;
  }
  // The steps above may already have dealt damage to the target, so it is checked again before the
  // main hit.
  if (target->isAlive) damageProcessUnit(attacker, target, v, code, true);
}

void BattleBoard::knockbackDamage(Unit* attacker, Unit* victim, int /*code*/, double amount) {
  if (!present(attacker) || !present(victim)) return;
  // The mark is set before any damage goes out, so that a reaction to that damage finds it and
  // moves the victim to its landing point.
  victim->controlState = kKnockedBack;
  const Vec2 landing = knuckbackPosAtStart(attacker->getPosition(), victim->getPosition());
  const engine::RefVector<Unit> all = units;
  for (Unit* unit : all) {
    // Only the victim's own side is hurt at the landing point; a unit exactly 30 away is no longer
    // hit.
    if (!unit->isAlive || unit->currentSide != victim->currentSide) continue;
    if (plainDistance(unit->getPosition(), landing) >= kLandingReach) continue;
    damageProcessUnit(attacker, unit, amount, kTrueDamage, true);
  }
}

// The victim comes first here, the reverse of attackImpact.
void BattleBoard::attackIceImpact(Unit* victim, Unit* attacker, int code) {
  if (battleState != kBattleRunning || !present(victim) || !victim->isAlive) return;
  if (!present(attacker) || !attacker->isAlive || victim == attacker) return;
  // The attack value is doubled before the roll: 50 becomes 100 and lands between 70 and 130.
  const double roll = rollHitValue(2 * attacker->getAttackDamageValue(code));
  damageProcessUnit(attacker, victim, roll, code, true);
  icingUnit(victim);
}

// Every living fighter of another side within a plain distance of the attacker takes its own roll.
static void hitAround(BattleBoard& board, Unit* attacker, int code, float reach, bool singleRoll) {
  const engine::RefVector<Unit> all = board.units;
  for (Unit* unit : all) {
    if (!unit->isAlive || unit->currentSide == attacker->currentSide) continue;
    if (BattleBoard::plainDistance(attacker->getPosition(), unit->getPosition()) >= reach) continue;
    double roll = rollHitValue(attacker->getAttackDamageValue(code));
    // The flag does not mean one roll for all: each unit has its own, and the flag only narrows it
    // to single precision.
    if (singleRoll) roll = static_cast<float>(roll);
    board.damageProcessUnit(attacker, unit, roll, code, true);
  }
}

// Shares hitAround with whirlWindImpact, but reaches 112.5 instead of 67.5 and keeps the roll in
// double precision.
void BattleBoard::fallingAttackImpact(Unit* attacker, int code) {
  if (battleState != kBattleRunning || !present(attacker)) return;
  drawEffect(kFallingEffect, attacker->getPosition() + Vec2(0, 60), 3000, 1, 2.f, 1.f, 1.f, engine::Color3B::WHITE);
  hitAround(*this, attacker, code, kFallingReach, false);
  playEffectSound(kWhirlSound);
}

void BattleBoard::whirlWindImpact(Unit* attacker, int code) {
  if (battleState != kBattleRunning || !present(attacker)) return;
  hitAround(*this, attacker, code, kWhirlReach, true);
  playEffectSound(kWhirlSound);
}

void BattleBoard::blackholeHitImpact(Unit* unit) {
  if (!present(unit) || !unit->isAlive) return;
  // Two thirds of the current health is passed on as true damage: a unit with 90 takes 60.
  damageProcessUnit(unit, unit->hp / 1.5, kTrueDamage, false, true);
  // A protected unit is not paralysed, and a paralysis that already runs is not laid a second
  // time.
  if (!isBuffCheckUnit(unit, kProtect, false) && !isBuffCheckUnit(unit, kParalysis, false)) {
    drawBuffUnit(unit, kParalysis, 5);
  }
}
