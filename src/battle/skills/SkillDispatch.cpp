// A fighter's cast of a skill: it faces what the skill aims at, plays the cast animation, schedules
// the operation that carries the skill out a lead time into the cast, holds still for a moment and
// goes back to choosing. Some classes cast their skills their own way (volleys, dashes, leaps).
#include <array>

#include "battle/BattleBoard.h"
#include "battle/movement/BoardGeometry.h"
#include "battle/movement/StepCallbacks.h"
#include "battle/skills/CastAnimations.h"
#include "battle/skills/SkillCastTable.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "model/data/DataManager.h"

namespace {

// Seconds per animation frame before scaling by battleSpeed.
constexpr float kFrameDelay = 0.064f;
// The hold for casts made by a class branch; a table row replaces it with its own.
constexpr float kDefaultHold = 0.15f;
constexpr float kDashStep = 90.f;  // board distance a dash closes per pass

constexpr int kArcher = 2;
constexpr int kScout = 3;
constexpr int kSniper = 7;
constexpr int kKnight = 9;
constexpr int kTempleKnight = 12;
constexpr int kCannoneer = 13;
constexpr int kHolyKnight = 21;
constexpr int kShadowKnight = 22;
constexpr int kBowSkeleton = 55;
constexpr int kKentauros = 76;

constexpr int kMultiShot = 71004;
constexpr int kBulletCharge = 71014;
constexpr int kChargeDash = 71021;
constexpr int kWhirlWindDash = 71030;
constexpr int kCarpetBombing = 71034;
constexpr int kRaiseSkeletons = 71035;
constexpr int kKnifeSpiral = 71043;
constexpr int kBattleMachine = 71050;
constexpr int kLeap = 71057;

// Where a summon appears, by the caster's facing, before the caster turns to face it.
constexpr std::array<engine::Vec2, 8> kSummonSpots = {{
    {0.f, 9.f},
    {-15.f, 4.f},
    {-30.f, 0.f},
    {-15.f, -4.f},
    {0.f, -9.f},
    {15.f, -4.f},
    {30.f, 0.f},
    {15.f, 4.f},
}};

float battleSpeed() { return DataManager::getInstance()->battleSpeed; }

// A facing outside 0 to 7 gives no offset, which puts the summon on the caster's own position.
engine::Vec2 summonSpotOffset(int facing) {
  if (facing < 0 || facing >= static_cast<int>(kSummonSpots.size())) return {};
  return kSummonSpots[static_cast<size_t>(facing)];
}

// Returns a reference into the unit or its companion, so the list is only good while its owner
// lives.
const Unit::AnimationBlocks& blocksOf(const Unit& unit, CastAnimation kind) {
  switch (kind) {
    case CastAnimation::Charge:
      return unit.chargeAnimations;
    case CastAnimation::Throw:
      return unit.throwAnimations;
    case CastAnimation::Skill0:
      return unit.skillAnimations[0];
    case CastAnimation::Skill1:
      return unit.skillAnimations[1];
    case CastAnimation::Skill2:
      return unit.skillAnimations[2];
    case CastAnimation::Skill3:
      return unit.skillAnimations[3];
    case CastAnimation::CompanionAttack:
      // Needs a companion; toSkillAction chooses this kind for a transformed unit only after
      // checking that the pointer is set.
      return unit.companion->attackAnimations;
    case CastAnimation::Attack:
      break;
  }
  return unit.attackAnimations;
}

bool exists(Unit* unit) { return unit && unit->isExistUnit(); }

// Ends a cast on the spot, for the cases where no animation will run whose closing callbacks could
// do it.
void backToChoosing(Unit* unit) {
  unit->actionState = 0;
  unit->decisionState = 1;
}

// One cast in progress: what the class branches and the table schedule.
class Cast {
 public:
  // Lives on the stack of toSkillAction and is gone before any scheduled action fires. Scheduled
  // lambdas must therefore copy what they need and never capture this object.
  Cast(BattleBoard& board, Unit* unit, int code, engine::Animation* animation, bool ownAttack)
      : board_(board), unit_(unit), code_(code), animation_(animation), ownAttack_(ownAttack) {}

  // Runs the skill's branch; false when the cast stopped early (nothing else of it happens).
  bool schedule();
  // True once a repeat is scheduled: the body already has its animation and the next cast queued,
  // so the normal ending must not be added.
  bool finalSkipped() const { return finalSkipped_; }
  float hold() const { return hold_; }

  // Makes a new action on each call, since a running action belongs to one target; the animation
  // behind it is shared.
  engine::Animate* castAnimate() const { return engine::Animate::create(animation_.get()); }

 private:
  // Runs `then` on the caster `lead` seconds (x battleSpeed) from now.
  template <class Then>
  void after(float lead, Then then) {
    // The board is held weakly, so a pending effect does not keep it alive and does nothing once
    // it is gone. The caster is held strongly until the action ends or is stopped.
    engine::WeakRef<BattleBoard> board(&board_);
    engine::RefPtr<Unit> caster(unit_);
    // Runs on the unit and not on its body, so the next toSkillAction cancels it through the
    // unit's stopAllActions.
    unit_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(lead * battleSpeed()), engine::CallFunc::create([board, caster, then] {
           if (BattleBoard* b = board.get()) then(*b, caster.get());
         })}));
  }
  // The body plays the cast once more and then the dispatcher casts `code` again.
  void repeatCast();
  bool fromTable();
  bool chargeDash();
  bool leap();
  bool whirlWindDash();
  bool carpetBombing();

  BattleBoard& board_;
  Unit* unit_;
  int code_;
  engine::RefPtr<engine::Animation> animation_;
  bool ownAttack_;
  bool finalSkipped_ = false;
  float hold_ = kDefaultHold;
};

// Needs a body sprite, which toSkillAction has checked before building the cast. The next cast
// goes through the whole dispatch again, so it picks its target and direction afresh.
void Cast::repeatCast() {
  engine::WeakRef<BattleBoard> board(&board_);
  engine::RefPtr<Unit> caster(unit_);
  const int code = code_;
  unit_->bodySprite->runAction(engine::Sequence::create({castAnimate(), engine::CallFunc::create([board, caster, code] {
                                                           if (BattleBoard* b = board.get())
                                                             b->toSkillAction(caster.get(), code);
                                                         })}));
  finalSkipped_ = true;
}

// Class branches come first and the table last, so a class's own way of casting wins over a row
// for the same code. True lets toSkillAction add the closing animation; false means the branch has
// already settled what the unit does next.
bool Cast::schedule() {
  const int classId = unit_->classId;
  // Any code shown with the plain attack animation becomes an arrow here. A transformed unit uses
  // its companion's animation, so it does not count as its own attack and goes on to the table.
  if ((classId == kArcher || classId == kBowSkeleton) && ownAttack_) {
    after(0.25f, [code = code_](BattleBoard& b, Unit* u) { b.drawArrow(u, code); });
    return true;
  }
  // Multi-shot is taken whatever its animation; other codes become a bolt only with the attack
  // animation.
  if (classId == kScout && (code_ == kMultiShot || ownAttack_)) {
    if (code_ == kMultiShot) {
      after(0.15f, [](BattleBoard& b, Unit* u) { b.drawMultiShot(u, kMultiShot); });
    } else {
      after(0.15f, [code = code_](BattleBoard& b, Unit* u) { b.drawBolt(u, code); });
    }
    return true;
  }
  if (classId == kCannoneer && code_ == kCarpetBombing) return carpetBombing();
  if (classId == kSniper && code_ == kBulletCharge) {
    after(0.15f, [](BattleBoard& b, Unit* u) { b.updatBulletCharge(u); });
    return true;
  }
  if ((classId == kKnight || classId == kKentauros) && code_ == kChargeDash) return chargeDash();
  if ((classId == kHolyKnight || classId == kShadowKnight) && code_ == kLeap) return leap();
  if (classId == kTempleKnight && code_ == kWhirlWindDash) return whirlWindDash();
  return fromTable();
}

bool Cast::carpetBombing() {
  float lead = 0.15f;
  // With a count of 3 and targets in range, the casts run at 3, 2 and 1: the first two lower the
  // count and repeat, the third ends normally. The count must drop before the next cast reads it,
  // or the series would not end.
  if (unit_->repeatKind == 1 && unit_->repeatCount > 1 && !unit_->inRangeTargets.empty()) {
    unit_->repeatCount -= 1;
    // A repeated volley fires after 0.075 instead of 0.15. The lead has to pass before the body's
    // animation ends, because the repeat then stops the unit's pending actions.
    lead *= 0.5f;
    repeatCast();
  }
  after(lead, [](BattleBoard& b, Unit* u) { b.drawCarpetBombing(u, kCarpetBombing); });
  return true;
}

// Closes in by passes: each moves one step and casts the same code again, which aims anew, until
// the target is within 90 and the comeback takes over.
bool Cast::chargeDash() {
  Unit* target = unit_->target.get();
  if (!exists(target)) {
    unit_->runAction(idleStepCallback(board_, unit_));
    return false;
  }
  const engine::Vec2 p = unit_->getPosition();
  float d = board_geometry::rawBoardDistance(p, target->getPosition());
  float t;
  // Keeps the division away from zero. A distance this short always goes to the comeback, so the
  // step then only sets the direction.
  if (d < 1.f) {
    t = kDashStep;
    d = 1.f;
  } else {
    // At a distance of 300 this is 0.3, a step of 30% of the way. Below 90 it exceeds 1, but then
    // no move is made.
    t = kDashStep / d;
  }
  const engine::Vec2 step = p + (target->getPosition() - p) * t;
  unit_->setDirection(step);
  engine::WeakRef<BattleBoard> board(&board_);
  engine::RefPtr<Unit> caster(unit_);
  if (d <= kDashStep) {
    unit_->runAction(engine::CallFunc::create([board, caster] {
      if (BattleBoard* b = board.get()) b->toComebackAction(caster.get(), kChargeDash);
    }));
  } else {
    // The move lasts 0.1 x battleSpeed while the body's closing sequence holds for at least 0.15 x
    // battleSpeed, so the next pass stops that sequence before it can send the unit back to
    // choosing.
    unit_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.1f * battleSpeed(), step), engine::CallFunc::create([board, caster] {
           if (BattleBoard* b = board.get()) b->toSkillAction(caster.get(), kChargeDash);
         })}));
    board_.playEffectSound("sound/se_walk.wav");
  }
  return true;
}

bool Cast::leap() {
  Unit* target = unit_->target.get();
  if (!exists(target)) {
    backToChoosing(unit_);
    return false;
  }
  // Fixed at take-off: this point does not follow the target if it moves during the jump.
  unit_->goalPoint = target->getPosition();
  // The jump ends 174 above the target, not on it; toFallingAttack takes the unit from there.
  const engine::Vec2 top = target->getPosition() + engine::Vec2(0.f, 174.f);
  engine::WeakRef<BattleBoard> board(&board_);
  engine::RefPtr<Unit> caster(unit_);
  unit_->runAction(engine::Sequence::create(
      {engine::JumpTo::create(0.25f * battleSpeed(), top, 350.f, 1), engine::CallFunc::create([board, caster] {
         if (BattleBoard* b = board.get()) b->toFallingAttack(caster.get(), kLeap);
       })}));
  return true;
}

bool Cast::whirlWindDash() {
  Unit* nearest = board_.getNearTarget(unit_, false);
  // Repeats under kind 2, where the volleys use kind 1. With no living fighter near or the count
  // at 1, the unit strikes where it stands and the cast ends normally.
  if (unit_->repeatKind == 2 && nearest && unit_->repeatCount > 1 && nearest->isAlive) {
    const engine::Vec2 p = unit_->getPosition();
    // Not capped at 1: with the nearest fighter 45 away this is 2, and the dash runs through it to
    // 45 beyond.
    const float t = kDashStep / BattleBoard::boardDistance(p, nearest->getPosition());
    const engine::Vec2 step = p + (nearest->getPosition() - p) * t;
    unit_->runAction(engine::MoveTo::create(0.5f * battleSpeed(), step));
    const engine::Vec2 lift(0.f, 50.f);
    board_.drawWhirlWindEffect(p + lift, step + lift);
    repeatCast();
    unit_->repeatCount -= 1;
  }
  // Scheduled on every pass, with or without a dash, so the last standing one strikes too.
  after(0.2f, [](BattleBoard& b, Unit* u) { b.whirlWindImpact(u, kWhirlWindDash); });
  return true;
}

bool Cast::fromTable() {
  const SkillCastRow* row = findSkillCastRow(code_, unit_->classId);
  if (!row) {
    // No cast of its own: a charge burst and a plain attack carrying the code.
    board_.drawSkillChargeEffect(unit_->getPosition());
    // The attack takes over the unit from here, hence false: a closing animation on top would
    // clash with it.
    board_.toAttackAction(unit_, code_);
    return false;
  }
  if (row->magicCircle) board_.drawMagicCircleEffect(unit_);
  // Keeps the target of this moment alive through the lead, since the unit's own target may change
  // before the delayed operation runs.
  engine::RefPtr<Unit> castTarget(unit_->target.get());
  if (row->atOnce) row->atOnce(board_, unit_, castTarget.get(), code_);
  if (row->delayed) {
    const SkillCastRow::Operation operation = row->delayed;
    const int code = code_;
    after(row->lead,
          [operation, castTarget, code](BattleBoard& b, Unit* u) { operation(b, u, castTarget.get(), code); });
  }
  // Repeats like the carpet bombing, but with the row's full lead for each round.
  if (code_ == kKnifeSpiral && unit_->repeatKind == 1 && unit_->repeatCount > 1 && !unit_->inRangeTargets.empty()) {
    unit_->repeatCount -= 1;
    repeatCast();
  }
  hold_ = row->hold;
  return true;
}

}  // namespace

// The order matters: old actions are stopped first, then target and direction are settled, then
// the animation is chosen, and only then are effects scheduled. Re-entered by repeated casts and
// by each pass of a dash.
void BattleBoard::toSkillAction(Unit* unit, int code) {
  if (!exists(unit)) return;
  engine::Sprite* body = unit->bodySprite;
  if (body) body->stopAllActions();
  // Also cancels the pending effects of an earlier cast.
  unit->stopAllActions();
  unit->actionState = 7;

  if (code == kRaiseSkeletons || code == kBattleMachine) {
    // A caster at (200, 300) with facing 2 gets (170, 300). The facing must be read before
    // setDirection turns the unit.
    unit->goalPoint = unit->getPosition() + summonSpotOffset(unit->facing);
    unit->setDirection(unit->goalPoint);
  } else if (code == kMultiShot) {
    // An existing target is kept; only without one is the nearest looked up, and that may be null.
    if (!exists(unit->target.get())) unit->target = getNearTarget(unit, false);
    Unit* target = unit->target.get();
    if (!target) {
      backToChoosing(unit);
      return;
    }
    unit->goalPoint = target->getPosition();
    unit->setDirection(unit->goalPoint);
  } else if (!unit->inRangeTargets.empty() && unit->inRangeTargets.front()->isExistUnit()) {
    // The first fighter in range replaces the current target, so the branches and operations that
    // read the unit's target see this one.
    unit->target = unit->inRangeTargets.front().get();
    unit->setDirection(unit->target->getPosition());
  } else if (exists(unit->target.get())) {
    unit->setDirection(unit->target->getPosition());
  } else {
    unit->setDirection(unit->getPosition());
  }

  const bool transformed = unit->isTransformed && unit->companion;
  const CastAnimation kind = transformed ? CastAnimation::CompanionAttack : castAnimationFor(code, unit->classId);
  const auto& blocks = blocksOf(*unit, kind);
  // An index outside the list counts as no animation, and the cast is then dropped before any
  // effect is scheduled.
  engine::Animation* animation = unit->animDirection >= 0 && unit->animDirection < static_cast<int>(blocks.size())
                                     ? blocks[static_cast<size_t>(unit->animDirection)].get()
                                     : nullptr;
  if (!animation || !body) {
    backToChoosing(unit);
    return;
  }
  const float speed = battleSpeed();
  // Set at each cast and before any action is made from the animation, so frames follow the
  // current battleSpeed: at 2, each lasts 0.128 s.
  animation->setDelayPerUnit(kFrameDelay * speed);
  body->setFlippedX(unit->flipX);

  Cast cast(*this, unit, code, animation, kind == CastAnimation::Attack);
  if (!cast.schedule()) return;
  if (!cast.finalSkipped()) {
    // The normal ending: the animation, the hold, then idle and ready to decide. The hold is read
    // after schedule, which may have changed it.
    body->runAction(engine::Sequence::create({cast.castAnimate(), engine::DelayTime::create(cast.hold() * speed),
                                              idleStepCallback(*this, unit), decisionReadyCallback(unit)}));
  }
  // Read after schedule has lowered the count, so a volley that came in with 3 now shows 2 and
  // gets no burst, while one that came in with 4 still does.
  const bool lastVolleys = unit->repeatKind == 1 && unit->repeatCount <= 2;
  if (!lastVolleys && code != kWhirlWindDash && code != kChargeDash) drawSkillChargeEffect(unit->getPosition());
  // Only a shrunken body is reset, judged by its x scale; a larger one keeps its size.
  if (body->getScaleX() < 1.f) {
    body->setScaleX(1.f);
    body->setScaleY(1.f);
  }
  // Reached only by a cast that went through; the early returns above leave the timer as it was.
  unit->chargeTimer = 0;
}
