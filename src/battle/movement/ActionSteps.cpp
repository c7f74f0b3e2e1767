// The idle step, the basic attack with each class's strike, and the two dash forms that skills use:
// hit and hop back, and the falling attack with its landing.
#include <algorithm>
#include <array>

#include "battle/BattleBoard.h"
#include "battle/movement/BoardGeometry.h"
#include "battle/movement/StepCallbacks.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "model/data/DataManager.h"

namespace {

// Scaled by the battle speed, a frame lasts 0.064 seconds at normal speed and 0.032 at fast speed.
constexpr float kFrameDelay = 0.064f;
// Attack codes up to this one set actionState 2, higher ones such as 71070 set 7.
constexpr int kLastPlainAction = 71000;
constexpr float kHopBack = 22.f;
constexpr float kHopSeconds = 0.2f;
constexpr float kHopHeight = 40.f;
constexpr float kLandingHopHeight = 50.f;
constexpr float kDropSeconds = 0.1f;

float battleSpeed() { return DataManager::getInstance()->battleSpeed; }

using Strike = void (BattleBoard::*)(Unit*, int);

// What a class's basic attack launches, and how long into the swing it does (times battleSpeed).
// Classes without a row strike in melee.
struct StrikeRow {
  // Holds at most eight classes; a full row, like the energy ball's, has no closing 0.
  std::array<int32_t, 8> classes;  // 0 after the last
  Strike strike;
  float lead;
};

// No class stands in two rows, so the order of the rows does not matter. Keep it that way, since
// the first match wins.
const std::array<StrikeRow, 8> kStrikes = {{
    {{2, 55}, &BattleBoard::drawArrow, 0.15f},
    {{3}, &BattleBoard::drawBolt, 0.15f},
    {{7}, &BattleBoard::drawBullet, 0.15f},
    {{11}, &BattleBoard::drawBottle, 0.15f},
    {{13, 69}, &BattleBoard::drawCannonSlug, 0.15f},
    {{25, 61, 64, 72, 74, 86, 88, 90}, &BattleBoard::drawEnergyBall, 0.15f},
    {{8, 63, 81, 82, 84, 85, 87}, &BattleBoard::drawFireBall, 0.2f},
    {{15, 89}, &BattleBoard::drawSunken, 0.2f},
}};
constexpr float kMeleeLead = 0.2f;

const StrikeRow* strikeOf(int classId) {
  for (const StrikeRow& row : kStrikes) {
    // Class 0 is ruled out because it would match the zero padding of the first row and shoot
    // arrows.
    if (std::find(row.classes.begin(), row.classes.end(), classId) != row.classes.end() && classId != 0) return &row;
  }
  return nullptr;
}

// The landing hop by facing, away from where the fall came down.
constexpr std::array<engine::Vec2, 8> kLandingHops = {{
    {0.f, -9.f},
    {15.f, -4.f},
    {30.f, 0.f},
    {15.f, 4.f},
    {0.f, 9.f},
    {-15.f, 4.f},
    {-30.f, 0.f},
    {-15.f, -4.f},
}};

// Gives null both for a direction outside the blocks and for an empty block, so callers need one
// test.
engine::Animation* block(const Unit::AnimationBlocks& blocks, int direction) {
  if (direction < 0 || direction >= static_cast<int>(blocks.size())) return nullptr;
  return blocks[static_cast<size_t>(direction)].get();
}

// An animation of the body sprite at the battle's frame delay; null when there is none to play.
engine::Animate* timedAnimate(engine::Animation* animation) {
  if (!animation) return nullptr;
  // The delay is written into the stored animation itself, not a copy, so it is set again at each
  // play to follow the current battle speed.
  animation->setDelayPerUnit(kFrameDelay * battleSpeed());
  return engine::Animate::create(animation);
}

// Stopping the unit's own actions also cancels a strike still waiting in its sequence: an attack
// restarted within the lead time drops the earlier blow.
void stopBoth(Unit* unit) {
  if (unit->bodySprite) unit->bodySprite->stopAllActions();
  unit->stopAllActions();
}

}  // namespace

// Stops the body's actions but not the unit's own, so a strike already launched on the unit still
// goes off. A dead unit is sent to its dying process instead.
void BattleBoard::toIdleAction(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  if (!unit->isAlive) {
    toDieProcess(unit);
    return;
  }
  // While the battle runs, a unit that cannot act keeps its present pose; once it is over, such
  // units go idle too.
  if (!unit->canAct && battleState == kBattleRunning) return;
  engine::Sprite* body = unit->bodySprite;
  if (!body) return;
  body->stopAllActions();
  unit->actionState = 0;
  // Idle frames exist for the two side views only.
  const int direction = unit->animDirection <= 2 ? 1 : 3;
  // Directions 0 to 2 become 1 and higher ones 3. The result is stored, so animations looked up
  // later start from this side view.
  unit->animDirection = direction;
  engine::Animate* idle = timedAnimate(block(animationSource(*unit).idleAnimations, direction));
  if (!idle) return;
  body->setFlippedX(unit->flipX);
  body->runAction(engine::RepeatForever::create(idle));
  unit->decisionState = 1;
}

// Runs two tracks side by side: the body plays the swing and then returns to idle, while the unit
// waits out the lead and launches the strike. The strike's moment thus depends on the class, not
// on the length of the animation.
void BattleBoard::toAttackAction(Unit* unit, int code) {
  if (!unit || !unit->isExistUnit()) return;
  stopBoth(unit);
  unit->actionState = code <= kLastPlainAction ? 2 : 7;
  Unit* target = unit->target.get();
  engine::Sprite* body = unit->bodySprite;
  if (!target || !target->isExistUnit() || !body ||
      !block(animationSource(*unit).attackAnimations, unit->animDirection)) {
    // Leaves the same pair of states as a completed idle step, so the unit can decide again
    // instead of staying in an attack that never began.
    unit->actionState = 0;
    unit->decisionState = 1;
    return;
  }
  unit->setDirection(target->getPosition());
  // Looked up again after the turn toward the target, because animDirection may now name another
  // block, and that one can be missing as well.
  engine::Animate* swing = timedAnimate(block(animationSource(*unit).attackAnimations, unit->animDirection));
  if (!swing) {
    unit->actionState = 0;
    unit->decisionState = 1;
    return;
  }
  body->setFlippedX(unit->flipX);
  body->runAction(engine::Sequence::create({swing, idleStepCallback(*this, unit), decisionReadyCallback(unit)}));

  const StrikeRow* row = strikeOf(unit->classId);
  // A lead of 0.15 becomes 0.075 seconds at fast speed, in step with the faster frames.
  const float lead = (row ? row->lead : kMeleeLead) * battleSpeed();
  // The board is held weakly, so a strike that outlives it does nothing. Attacker and target are
  // held strongly and stay valid until the callback has run.
  engine::WeakRef<BattleBoard> board(this);
  engine::RefPtr<Unit> attacker(unit);
  engine::RefPtr<Unit> heldTarget(target);
  const Strike strike = row ? row->strike : nullptr;
  unit->runAction(engine::Sequence::create(
      {engine::DelayTime::create(lead), engine::CallFunc::create([board, attacker, heldTarget, strike, code] {
         BattleBoard* b = board.get();
         if (!b) return;
         // A launched strike receives the attacker alone; drawSunken, for one, reads the
         // attacker's target at this moment, not the one the swing began with.
         if (strike) {
           (b->*strike)(attacker.get(), code);
         } else {
           // A melee swing lands on the fighter it was aimed at, whoever is the target by now.
           b->attackImpact(attacker.get(), heldTarget.get(), code);
         }
       })}));
  // Reached only when a swing has started; the early returns above leave the charge as it was.
  unit->chargeTimer = 0;
}

// Strikes the target and hops away from it. The hit is the first step of the sequence and falls
// before the jump, so the attacker is still in its old place when it lands.
void BattleBoard::toComebackAction(Unit* unit, int code) {
  if (!unit || !unit->isExistUnit()) return;
  Unit* target = unit->target.get();
  if (!target || !target->isExistUnit() || !target->isAlive) {
    unit->runAction(idleStepCallback(*this, unit));
    return;
  }
  stopBoth(unit);
  unit->actionState = 1;
  const Vec2 p = unit->getPosition();
  const Vec2 t = target->getPosition();
  const float d = board_geometry::rawBoardDistance(p, t);
  // Scales the gap so that the hop covers 22 of board distance: at distance 44 the factor is 0.5,
  // half the gap added behind the unit. Below 1 the division is skipped to keep the factor from
  // exploding, and on the very same spot the hop goes nowhere.
  const float k = d < 1.f ? kHopBack : kHopBack / d;
  const Vec2 hop = p + (p - t) * k;

  engine::Sprite* body = unit->bodySprite;
  engine::Animate* slash = body ? timedAnimate(block(unit->skillAnimations[3], unit->animDirection)) : nullptr;
  if (!slash) return;
  body->setFlippedX(unit->flipX);
  body->runAction(slash);

  engine::WeakRef<BattleBoard> board(this);
  engine::RefPtr<Unit> attacker(unit);
  engine::RefPtr<Unit> heldTarget(target);
  unit->runAction(engine::Sequence::create({
      engine::CallFunc::create([board, attacker, heldTarget, code] {
        if (BattleBoard* b = board.get()) b->attackImpact(attacker.get(), heldTarget.get(), code);
      }),
      engine::JumpTo::create(kHopSeconds * battleSpeed(), hop, kHopHeight, 1),
      idleStepCallback(*this, unit),
      decisionReadyCallback(unit),
  }));
}

// Drops the unit onto goalPoint, which must be set beforehand, and then hands over to
// toFallingComeBack. The drop takes 0.1 against 0.064 a frame, so the landing cuts the fall
// animation off during its second frame at either speed.
void BattleBoard::toFallingAttack(Unit* unit, int code) {
  if (!unit || !unit->isExistUnit()) return;
  stopBoth(unit);
  engine::Sprite* body = unit->bodySprite;
  engine::Animate* fall = body ? timedAnimate(block(unit->skillAnimations[1], unit->animDirection)) : nullptr;
  if (!fall) return;
  body->runAction(fall);
  engine::WeakRef<BattleBoard> board(this);
  engine::RefPtr<Unit> faller(unit);
  unit->runAction(engine::Sequence::create({engine::MoveTo::create(kDropSeconds * battleSpeed(), unit->goalPoint),
                                            engine::CallFunc::create([board, faller, code] {
                                              if (BattleBoard* b = board.get())
                                                b->toFallingComeBack(faller.get(), code);
                                            })}));
}

void BattleBoard::toFallingComeBack(Unit* unit, int code) {
  if (!unit || !unit->isExistUnit()) return;
  stopBoth(unit);
  unit->actionState = 1;
  const bool knownFacing = unit->facing >= 0 && unit->facing < static_cast<int>(kLandingHops.size());
  // Facing 2 hops 30 to the right and facing 6 hops 30 to the left; a facing outside 0 to 7 jumps
  // on the spot.
  const Vec2 hop = unit->getPosition() + (knownFacing ? kLandingHops[static_cast<size_t>(unit->facing)] : Vec2());
  engine::Sprite* body = unit->bodySprite;
  engine::Animate* land = body ? timedAnimate(block(unit->skillAnimations[2], unit->animDirection)) : nullptr;
  if (!land) return;
  body->runAction(land);
  engine::WeakRef<BattleBoard> board(this);
  engine::RefPtr<Unit> faller(unit);
  // The impact comes at touchdown, before the hop moves the unit, so fallingAttackImpact finds it
  // where it fell.
  unit->runAction(engine::Sequence::create({
      engine::CallFunc::create([board, faller, code] {
        if (BattleBoard* b = board.get()) b->fallingAttackImpact(faller.get(), code);
      }),
      engine::JumpTo::create(kHopSeconds * battleSpeed(), hop, kLandingHopHeight, 1),
      idleStepCallback(*this, unit),
      decisionReadyCallback(unit),
  }));
}
