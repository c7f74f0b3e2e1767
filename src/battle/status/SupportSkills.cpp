// Cures, stat and shield skills, the bullet charge, chance debuffs, charms, infection, shock, the
// escape, turn undead and box unlocking.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "engine/base/Geometry.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

using namespace combat;

namespace {

constexpr const char* kCureSound = "sound/se_cure.wav";
constexpr const char* kBuffSound = "sound/se_recovery1.wav";
constexpr const char* kProtectSound = "sound/se_protect.wav";
constexpr const char* kMakeSound = "sound/se_make.wav";
constexpr const char* kTurnUndeadSound = "sound/se_recovery2.wav";
constexpr const char* kBuffParticle = "particle/buffImpact.plist";
constexpr const char* kBlessParticle = "particle/bressEff.plist";
constexpr const char* kCharmParticle = "particle/charmEffect.plist";
constexpr const char* kShockParticle = "particle/shock.plist";
constexpr const char* kGatherParticle = "particle/gatherEther.plist";

constexpr int kLureCode = 71008;
constexpr int kArenaCharmTop = 10;
constexpr int kCharmTop = 2;
constexpr float kTurnUndeadReach = 1350.f;
constexpr float kUnlockHalfSide = 50.f;
constexpr int kInfectionEffect = 20008;
constexpr engine::Color3B kInfectionTint{174, 0, 255};
constexpr int kEscapeEffect = 20021;

// The guard to pass before any field of a unit is read; it accepts a null pointer.
bool present(const Unit* unit) { return unit && unit->isExistUnit(); }
bool sameSide(const Unit* a, const Unit* b) { return a->currentSide == b->currentSide; }
bool isUndeadKind(int classId) {
  return classId == kSkeletonClassA || classId == kSkeletonClassB || classId == kSkeletonArcherClass ||
         classId == kZombieClass;
}

void showMiss(BattleBoard& board, const Unit* over) {
  board.showSkillNameSpeech(DataManager::getInstance()->getLocalStringData(kMissText),
                            over->getPosition() + engine::Vec2(0, 50), 12, engine::Color3B::RED);
}

}  // namespace

// Ends each status by type and not by pointer, because that overload also closes up the icon row.
// The list is copied first, so the walk does not follow changes to buffs. The caller must have
// checked the unit.
void BattleBoard::cureHarmfulStatuses(Unit* unit) {
  const std::vector<BuffObj*> statuses = unit->buffs;
  for (BuffObj* status : statuses) {
    if (!status->isRemoved && isDebuffCheckIndex(status->buffType)) removeBuffUnit(unit, status->buffType);
  }
}

void BattleBoard::cureImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  Unit* target = caster->target.get();
  if (!present(target)) return;
  // Only a living target with a harmful status and a classId up to kCastleMachineClass is cured.
  // The sound below plays even when nothing was cured.
  if (target->isAlive && isDebuffCheckUnit(target) && target->classId <= kCastleMachineClass) {
    showTimedParticle(kBuffParticle, target->getPosition(), static_cast<int>(3001.f - target->getPositionY()), 0.5f);
    cureHarmfulStatuses(target);
  }
  playEffectSound(kCureSound);
}

// attUp or defUp for the caster's allies in range.
static void groupBuff(BattleBoard& board, Unit* caster, int status) {
  if (!present(caster)) return;
  // The copy holds references, so the units outlive the loop and a change to inRangeTargets cannot
  // disturb it.
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    if (!present(unit) || !unit->isAlive || !sameSide(unit, caster)) continue;
    board.showTimedParticle(kBuffParticle, unit->getPosition(), static_cast<int>(10000.f - unit->getPositionY()), 0.25f);
    board.drawBuffUnit(unit, status, 25);
  }
  // Played once per cast, however many allies were reached, even none.
  board.playEffectSound(kBuffSound);
}

void BattleBoard::attackUp(Unit* caster) { groupBuff(*this, caster, kAttUp); }

void BattleBoard::defenseUp(Unit* caster) { groupBuff(*this, caster, kDefUp); }

// Covers the whole board and not just inRangeTargets, for 15 seconds against the 25 of
// protectImpact. Allies that cannot act are passed over.
void BattleBoard::allShieldUp(Unit* caster) {
  if (!present(caster)) return;
  const engine::RefVector<Unit> all = units;
  for (Unit* unit : all) {
    if (!present(unit) || !unit->isAlive || !sameSide(unit, caster) || !unit->canAct) continue;
    showTimedParticle(kBlessParticle, unit->getPosition() + Vec2(0, 140), static_cast<int>(3100.f - unit->getPositionY()),
                      0.4f);
    drawBuffUnit(unit, kProtect, 15);
  }
  playEffectSound(kProtectSound);
}

// Shields the caster's one target. A missing target ends the call in silence, while one that is
// dead, hostile or unable to act gets no shield but the sound still plays.
void BattleBoard::protectImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  Unit* target = caster->target.get();
  if (!present(target)) return;
  if (target->isAlive && sameSide(target, caster) && target->canAct) drawBuffUnit(target, kProtect, 25);
  playEffectSound(kProtectSound);
}

// Climbs one level per call: nothing becomes kBulletX1, each level below the top is replaced by
// the next, and at kBulletX5 only the remaining time is set again.
void BattleBoard::updatBulletCharge(Unit* caster) {
  if (!present(caster)) return;
  playEffectSound(kMakeSound);
  if (isBuffCheckUnit(caster, kBulletX5, false)) {
    if (BuffObj* top = getBuffObject(caster, kBulletX5)) top->remainTime = 100;
    return;
  }
  // Stops short of kBulletX5, which was dealt with above, so level + 1 is never past the top.
  for (int level = kBulletX1; level < kBulletX5; ++level) {
    if (!isBuffCheckUnit(caster, level, false)) continue;
    removeBuffUnit(caster, level);
    drawBuffUnit(caster, level + 1, 25);
    // Returning here keeps it to one step. With kBulletX2 present the call ends it and draws
    // kBulletX3; going on, the loop would find that new status and raise it again.
    return;
  }
  drawBuffUnit(caster, kBulletX1, 25);
}

// The draw includes both ends, so the chance is 1 in rate + 1: a rate of 3 succeeds one time in
// four, and a rate of 0 succeeds without fail.
void BattleBoard::rateBuffImpact(Unit* caster, int rate, int type, int seconds) {
  if (battleState != kBattleRunning || !present(caster)) return;
  Unit* target = caster->target.get();
  if (!present(target) || !target->isAlive) return;
  if (engine::Random::intInRange(0, rate) == 0) {
    drawBuffUnit(target, type, seconds);
  } else {
    showMiss(*this, target);
  }
}

// One charm attempt: sure with passive 73033, else one draw in 0..10 in the arena and 0..2 elsewhere.
static bool charmAttempt(BattleBoard& board, Unit* caster, Unit* target, int seconds) {
  // The passive skips the draw. Without it the odds are 1 in 11 in the arena and 1 in 3 elsewhere.
  bool success = caster->isPassiveCheck(kPassiveSureCharm);
  if (!success) {
    const int top = DataManager::getInstance()->BattleType == kBattleArena ? kArenaCharmTop : kCharmTop;
    success = engine::Random::intInRange(0, top) == 0;
  }
  if (!success) return false;
  board.drawBuffUnit(target, kCharm, seconds);
  board.showTimedParticle(kCharmParticle, target->getPosition(), 10000, 0.25f);
  return true;
}

// Allies and bosses are turned away here because charmAttempt tests neither, and they get no miss
// text. A charm lasts 20 seconds for kLureCode and 5 for other codes.
void BattleBoard::lureImpact(Unit* caster, int code) {
  if (battleState != kBattleRunning || !present(caster)) return;
  Unit* target = caster->target.get();
  if (!present(target) || !target->isAlive || sameSide(target, caster) || target->isBoss) return;
  if (!charmAttempt(*this, caster, target, code == kLureCode ? 20 : 5)) showMiss(*this, target);
}

// Makes a separate attempt on each enemy in range, so one cast may charm some and not others.
// Unlike lureImpact, it shows nothing for a failed attempt.
void BattleBoard::charmImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    if (!present(unit) || !unit->isAlive || sameSide(unit, caster) || unit->isBoss) continue;
    charmAttempt(*this, caster, unit, 20);
  }
}

// Gives kUndead to each living unit in range without testing its side, which also opens that unit
// to turnUndeadImpact. One effect is drawn for the whole cast, at the farthest unit infected.
void BattleBoard::infectionImpact(Unit* caster, int /*code*/) {
  if (!present(caster)) return;
  Vec2 point = caster->getPosition();
  float farthest = 0;
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    if (!present(unit) || !unit->isAlive) continue;
    drawBuffUnit(unit, kUndead, 35);
    const float distance = boardDistance(caster->getPosition(), unit->getPosition());
    // With distances 120, 300 and 200 the point ends at the second unit. A tie keeps the earlier
    // one, and with no one in range the effect stays on the caster.
    if (distance > farthest) {
      farthest = distance;
      point = unit->getPosition();
    }
  }
  drawEffect(kInfectionEffect, point, 3000, 1, 1.f, 2.f, 1.5f, kInfectionTint);
}

// Paralyses as the bolts set out, not when they land, and a unit whose particle could not be made
// is paralysed all the same. Sides are not compared.
void BattleBoard::drawShockEnergy(Unit* caster) {
  if (!present(caster) || !caster->isAlive) return;
  // Multiplies the flight time, so a larger value means a slower bolt: 0.5 gives 0.1 seconds.
  const float speed = DataManager::getInstance()->battleSpeed;
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (Unit* unit : targets) {
    if (!present(unit) || !unit->isAlive) continue;
    if (engine::ParticleSystem* shock = makeBudgetParticle(kShockParticle)) {
      shock->setPosition(caster->getPosition());
      addChild(shock, 10000);
      // The callback captures both references, so the board and the particle still exist when the
      // flight ends.
      engine::RefPtr<BattleBoard> board(this);
      engine::RefPtr<engine::ParticleSystem> held(shock);
      shock->runAction(engine::Sequence::create(
          {engine::EaseInOut::create(engine::MoveTo::create(0.2f * speed, unit->getPosition() + Vec2(0, 24)), 0.08f),
           engine::CallFunc::create([board, held] { board->stopParticle(held.get()); })}));
    }
    // A shield keeps the shock out, and a unit already paralysed does not have its time renewed.
    if (!isBuffCheckUnit(unit, kProtect, false) && !isBuffCheckUnit(unit, kParalysis, false)) {
      drawBuffUnit(unit, kParalysis, 10);
    }
  }
}

void BattleBoard::escapeImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const float dx = static_cast<float>(engine::Random::intInRange(-200, 200));
  const float dy = static_cast<float>(engine::Random::intInRange(-50, 50));
  // Goes by homeSide, which a charm leaves alone, so a charmed unit still escapes to its own end.
  // Player units land at y 250 to 350, the others at 1650 to 1750, and x lies between 425 and 825.
  const float baseY = caster->homeSide == kPlayerSide ? 300.f : 1700.f;
  const Vec2 destination(625.f + dx, baseY + dy);
  healingUnit(caster, 0.1 * caster->maxHp);
  drawEffect(kEscapeEffect, destination + Vec2(0, 50), 3010.f - (destination.y + 50.f), 1, 0.5f, 1.f, 1.f,
             engine::Color3B::WHITE);
  // Actions are stopped before the jump, as a move still running would pull the caster off its new
  // place.
  caster->stopAllActions();
  caster->setPosition(destination);
  toIdleAction(caster);
  caster->decisionState = 1;
}

// Strikes enemies nearer than 1350 that are undead by class or carry the kUndead status, each for
// twice its maxHp. The sound plays even if no one was struck.
void BattleBoard::turnUndeadImpact(Unit* caster, int code) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const engine::RefVector<Unit> all = units;
  for (Unit* unit : all) {
    if (!present(unit) || !unit->isAlive || sameSide(unit, caster)) continue;
    if (boardDistance(caster->getPosition(), unit->getPosition()) >= kTurnUndeadReach) continue;
    if (!isUndeadKind(unit->classId) && !isBuffCheckUnit(unit, kUndead, false)) continue;
    // Read before the damage, so the effect stands where the unit was when struck.
    const Vec2 at = unit->getPosition();
    damageProcessUnit(caster, unit, 2 * unit->maxHp, code, false);
    showTimedParticle(kBlessParticle, at + Vec2(0, 120), static_cast<int>(3010.f - at.y), 0.4f);
  }
  playEffectSound(kTurnUndeadSound);
}

// Collects the boxes in reach first and hands them to getItemBox afterwards, so itemBoxes may
// change during those calls without breaking the walk over it.
void BattleBoard::unlockBoxImpact(Unit* caster) {
  if (battleState != kBattleRunning || !present(caster)) return;
  const Vec2 at = caster->getPosition();
  showTimedParticle(kGatherParticle, at, static_cast<int>(10000.f - at.y), 0.25f);
  engine::RefVector<engine::Sprite> reached;
  for (engine::Sprite* box : itemBoxes) {
    const Vec2 centre = box->getPosition();
    // The reach is a square of side 100 around the box: one at (500, 800) covers x 450 to 550 and
    // y 750 to 850. A caster 45 away on both axes is therefore inside, though about 64 off in a
    // straight line.
    const engine::Rect square(centre.x - kUnlockHalfSide, centre.y - kUnlockHalfSide, 2 * kUnlockHalfSide,
                              2 * kUnlockHalfSide);
    if (square.containsPoint(at)) reached.pushBack(box);
  }
  for (engine::Sprite* box : reached) getItemBox(box);
}
