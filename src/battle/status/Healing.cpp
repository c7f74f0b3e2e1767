// Healing on the board: the healing step, credited healing, the heal sparkle and the heal skills.
#include <cmath>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/util/Random.h"

using namespace combat;

namespace {

// Restores hit points in two layers: healingUnit changes the patient, and healingProcessUnit
// credits the healer first and then calls it. The skill impacts work out an amount from the
// healer's magic value or the patient's maxHp and go through the crediting layer. A heal travels
// as negative damage, both to setDamage and to the number shown. Impacts on several allies walk a
// copy of the list that holds references, since healing and damage can change the board meanwhile.
// Particles may be refused by the budget, which leaves the heal itself unaffected.
constexpr const char* kHealSound = "sound/se_heal.wav";
constexpr const char* kProtectSound = "sound/se_protect.wav";
constexpr const char* kCureSound = "sound/se_cure.wav";
constexpr const char* kHealingParticle = "particle/healingEffect.plist";
constexpr const char* kBlessParticle = "particle/bressEff.plist";

// A heal amount on [low, high), one draw; below 1 counts as 1.
double healRoll(double low, double high) {
  const double roll = engine::Random::realInRange(low, high);
  return roll < 1 ? 1.0 : roll;
}
double magicRoll(const Unit* healer) {
  // A magic value of 100 heals for 80 up to, but not including, 140.
  const double m = healer->getMagicDamageValue();
  return healRoll(0.8 * m, 1.4 * m);
}
double shareRoll(const Unit* patient, double share) {
  // A share of 0.05 with maxHp 2000 makes the base 100, so the roll lies on [80, 140).
  const double b = share * patient->maxHp;
  return healRoll(0.8 * b, 1.4 * b);
}

bool present(const Unit* unit) { return unit && unit->isExistUnit(); }
// A null unit is answered with false, but the caster is read unchecked, so callers test it with
// present first.
bool aliveAlly(const Unit* unit, const Unit* caster) {
  return present(unit) && unit->isAlive && unit->currentSide == caster->currentSide;
}

}  // namespace

void BattleBoard::healingUnit(Unit* unit, double amount) {
  // Plague blocks the heal entirely: no hit points, no thaw, no sparkle and no number.
  if (!present(unit) || !unit->isAlive || isBuffCheckUnit(unit, kPlague, false)) return;
  // The sign is dropped, so -50 and 50 both heal 50; the passive then makes it 100.
  double h = std::fabs(amount);
  if (unit->isPassiveCheck(kPassiveDoubleHeal)) h *= 2;
  unit->setDamage(-h);
  // A heal that gets through also thaws a frozen unit.
  if (isBuffCheckUnit(unit, kIcing, false)) removeBuffUnit(unit, kIcing);
  drawHealingParticle(unit->getPosition(), false);
  showDamageNum(-h, unit->getPosition(), unit->currentSide);
}

void BattleBoard::healingProcessUnit(Unit* healer, Unit* target, double amount) {
  if (!present(healer) || !present(target) || !healer->isAlive) return;
  const double h = std::fabs(amount);
  // The healer is credited before the patient's own checks: healing a plagued ally still counts.
  healer->healingDone += h;
  // The quest goal counts the amount before the patient's doubling passive, and only for the
  // player's side while a scene is attached.
  if (healer->currentSide == kPlayerSide && battleScene) battleScene->updateQuestGoalValue(kGoalHealing, h);
  healingUnit(target, h);
}

void BattleBoard::showTimedParticle(const std::string& plist, Vec2 position, int depth, float seconds) {
  engine::ParticleSystem* system = makeBudgetParticle(plist);
  if (!system) return;
  system->setPosition(position);
  addChild(system, depth);
  // The callback runs later, so it holds references to the board and the particle until then.
  engine::RefPtr<BattleBoard> board(this);
  engine::RefPtr<engine::ParticleSystem> held(system);
  system->runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create([board, held] { board->stopParticle(held.get()); })}));
}

void BattleBoard::drawHealingParticle(Vec2 point, bool force) {
  engine::ParticleSystem* system = makeBudgetParticle(kHealingParticle, force);
  if (!system) return;
  system->setPosition(point);
  addChild(system, static_cast<int>(10000.f - point.y));
  engine::RefPtr<BattleBoard> board(this);
  engine::RefPtr<engine::ParticleSystem> held(system);
  system->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.25f), engine::CallFunc::create([board, held] { board->stopParticle(held.get()); })}));
}

void BattleBoard::healImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    // Tested again at impact, because a unit picked earlier may have died or changed sides through
    // charm since.
    if (!aliveAlly(unit, caster)) continue;
    drawHealingParticle(unit->getPosition(), false);
    // The roll is inside the loop, so allies get separate amounts; the fraction is cut off, 117.8
    // becoming 117.
    healingProcessUnit(caster, unit, std::max(1.0, std::trunc(magicRoll(caster))));
  }
  playEffectSound(kHealSound);
}

void BattleBoard::selfHealImpact(Unit* caster) {
  if (!present(caster)) return;
  healingProcessUnit(caster, caster, magicRoll(caster));
  caster->decisionState = 1;
  playEffectSound(kHealSound);
}

void BattleBoard::healBottleImpact(Unit* thrower, Unit* target) {
  if (battleState != kBattleRunning || !present(thrower) || !present(target)) return;
  if (!thrower->isAlive || !target->isAlive) return;
  drawHealingParticle(target->getPosition(), false);
  healingProcessUnit(thrower, target, magicRoll(thrower));
  playEffectSound(kHealSound);
}

void BattleBoard::lightHealImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  Unit* target = caster->target.get();
  if (!present(target)) return;
  // An ally that cannot act, such as a frozen or paralysed one, gets neither the heal nor the
  // recovery status, though the sound still plays.
  if (aliveAlly(target, caster) && target->canAct) {
    healingProcessUnit(caster, target, shareRoll(target, 0.05));
    drawBuffUnit(target, kRecovery, 10);
    // Drawn 120 above the unit, but its depth comes from the unit's own y, so it sorts with the
    // unit it belongs to.
    showTimedParticle(kBlessParticle, target->getPosition() + Vec2(0, 120),
                      static_cast<int>(3010.f - target->getPositionY()), 0.4f);
  }
  playEffectSound(kProtectSound);
}

void BattleBoard::sacrificeHealImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  // The price is a tenth of the current hit points, 50 out of 500, so it shrinks as the caster
  // weakens. It is paid before the allies are looked at, even if none qualifies.
  damageUnit(caster, 0.1 * caster->hp, 0, false);
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    if (!aliveAlly(unit, caster)) continue;
    showTimedParticle(kBlessParticle, unit->getPosition() + Vec2(0, 120),
                      static_cast<int>(3010.f - unit->getPositionY()), 0.2f);
    healingProcessUnit(caster, unit, shareRoll(unit, 0.1));
  }
  playEffectSound(kHealSound);
}

void BattleBoard::cureAndHealImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const engine::RefVector<Unit> all = units;
  for (Unit* unit : all) {
    if (!aliveAlly(unit, caster) || unit->classId > kBattleMachineClass) continue;
    drawHealingParticle(unit->getPosition(), false);
    // A fixed half of maxHp with no roll: 500 for 1000. It comes before the cure below, so the
    // plague check in healingUnit sees the statuses as they were.
    healingProcessUnit(caster, unit, 0.5 * unit->maxHp);
    drawBuffUnit(unit, kExpUp, 5);
    cureHarmfulStatuses(unit);
  }
  playEffectSound(kCureSound);
}
