// The walking step of a fighter: its next waypoint, the free-spot search around it and the step's
// duration, and the knock-back and arrow geometry the hits and missiles share.
#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BattleBoard.h"
#include "battle/movement/BoardGeometry.h"
#include "battle/movement/StepCallbacks.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/util/CRandom.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kBasicAttack = 70000;
constexpr int kUnlockBox = 71007;
constexpr int kGatherEther = 71009;
constexpr int kFirstSkill = 71001;
constexpr int kLastAimedSkill = 71085;
constexpr int kHorror = 25;
constexpr float kStepReach = 90.f;  // a step covers at most this much board distance
constexpr int kFreeSpotDepth = 10;
constexpr float kOccupiedReach = 30.f;
constexpr float kWalkOnDistance = 5.f;
constexpr float kFrameDelay = 0.064f;

// The borders count as outside here, unlike in the free-spot directions, so a fighter under Horror
// standing exactly on an edge steps towards its aim.
bool strictlyInsideLane(engine::Vec2 p) {
  return p.x > board_geometry::kLaneLeft && p.x < board_geometry::kLaneRight && p.y > board_geometry::kLaneBottom &&
         p.y < board_geometry::kLaneTop;
}

float battleSpeed() { return DataManager::getInstance()->battleSpeed; }

}  // namespace

// Takes one step from the unit towards its aim, clamps it to the lane's width and has
// bestEmptyPostion move it off occupied ground. Without a current skill the unit's own position
// comes back, with no search.
BattleBoard::Vec2 BattleBoard::resultGoalPos(Unit* unit) {
  const Vec2 p = unit->getPosition();
  const SkillInfo* entry = unit->currentSkill;
  if (!entry) return p;
  const int id = entry->skillId;
  Unit* target = unit->target.get();
  // The two excluded ids lie inside the aimed skill range, so they have to be ruled out
  // separately. They, ids outside the range and a missing target fall back on goalPoint.
  const bool aimsAtTarget = id != kUnlockBox && id != kGatherEther && target &&
                            (id == kBasicAttack || (id >= kFirstSkill && id <= kLastAimedSkill));
  const Vec2 aim = aimsAtTarget ? target->getPosition() : unit->goalPoint;

  const float d = board_geometry::rawBoardDistance(p, aim);
  const float reach = static_cast<float>(unit->attackRange) * board_geometry::kRangeStep;
  // f is the share of the way to cover. Far off, 90 / d makes the step 90 long: at d 300 it is
  // 0.3. Within reach of a basic attack the share depends on reach instead: reach 180 and d 120
  // give 0.5, a step of 60. That last division cannot hit zero, because there reach is at least d,
  // which is at least 1.
  float f;
  if (d < 1.f) {
    f = (unit->actionCode > kBasicAttack || reach < 1.f) ? 1.f : std::min(1.f, kStepReach / reach);
  } else if (unit->actionCode > kBasicAttack || d > reach) {
    f = std::min(1.f, kStepReach / d);
  } else {
    // Already in reach of a basic attack: still close in by 90 / reach of the way.
    f = std::min(1.f, kStepReach / reach);
  }
  const Vec2 step = (aim - p) * f;
  // Horror makes a fighter inside the lane run away from what it aims at.
  Vec2 w = isBuffCheckUnit(unit, kHorror, false) && strictlyInsideLane(p) ? p - step : p + step;
  // Only x is clamped, and before the search, so a nudge can still carry the point past the edge,
  // for example from 825 to 832.
  w.x = std::clamp(w.x, board_geometry::kLaneLeft, board_geometry::kLaneRight);
  return bestEmptyPostion(p, w, kFreeSpotDepth);
}

// Tests a square reaching 30 to each side, with vertical offsets not doubled as they are in board
// distance. No unit is left out, so a walker in the units list also blocks points close to where
// it stands. Of the ground effects only fire patches block; pools can be walked into.
bool BattleBoard::isExistUnitAndObjAtCurPosition(Vec2 point) {
  const auto near = [point](Vec2 q) {
    return std::abs(q.x - point.x) <= kOccupiedReach && std::abs(q.y - point.y) <= kOccupiedReach;
  };
  for (Unit* u : units) {
    if (u->isAlive && near(u->getPosition())) return true;
  }
  for (EffectObject* effect : groundEffects) {
    if (effect->kind == EffectObject::FirePatch && near(effect->getPosition())) return true;
  }
  return false;
}

// Wanders from the wanted point one random nudge at a time until the spot is free or depth nudges
// are used up. The last candidate is returned unchecked, so it may still be occupied, and a depth
// of 0 returns the wanted point as it is.
BattleBoard::Vec2 BattleBoard::bestEmptyPostion(Vec2 /*from*/, Vec2 to, int depth) {
  Vec2 candidate = to;
  for (int left = depth; left > 0 && isExistUnitAndObjAtCurPosition(candidate); --left) {
    board_geometry::FreeSpotDirections directions = board_geometry::freeSpotDirections(candidate);
    // Shuffled with the C generator, which draws the nudges and nothing else.
    for (size_t i = 1; i < directions.count; ++i) {
      // Only the first code is used, yet the whole list is shuffled: eight directions draw seven
      // numbers, two draw one, a single one draws none. Changing that count would shift every
      // later value of the generator.
      const size_t j = static_cast<size_t>(engine::CRandom::rand()) % (i + 1);
      std::swap(directions.codes[i], directions.codes[j]);
    }
    candidate += board_geometry::freeSpotOffset(directions.codes[0]);
  }
  return candidate;
}

// Returns the duration of the step in seconds, not a speed; it is measured from where the unit
// stands now, so call it before the unit moves.
float BattleBoard::resultMoveSpeed(Unit* unit, Vec2 point) {
  return board_geometry::moveStepSeconds(unit->getSpeedValue(), battleSpeed(),
                                         boardDistance(unit->getPosition(), point));
}

void BattleBoard::toMoveAction(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  // A unit that cannot act is held back only while the battle is running; in other battle states
  // it may still walk.
  if (!unit->canAct && battleState == kBattleRunning) return;
  // Drops the previous step with its closing callback, so two chains of steps never drive one
  // unit. The walk cycle plays on the body sprite and is not touched by this.
  unit->stopAllActions();
  const Vec2 start = unit->getPosition();
  const Vec2 waypoint = resultGoalPos(unit);
  const float seconds = resultMoveSpeed(unit, waypoint);
  unit->setDirection(waypoint);

  const float delay = kFrameDelay * battleSpeed();
  // A walk cycle that already fits is left running, so it does not jump back to its first frame at
  // each waypoint. The exact float comparison holds because the stored delay comes from the same
  // product; a changed battleSpeed restarts the cycle.
  const bool walking = unit->facing == unit->moveFacing && unit->actionState == 1 && unit->moveFrameDelay == delay;
  if (!walking) {
    engine::Sprite* body = unit->bodySprite;
    if (!body) return;
    body->stopAllActions();
    engine::Animation* walk = animationSource(*unit).moveAnimations[static_cast<size_t>(unit->animDirection)].get();
    if (!walk) return;
    walk->setDelayPerUnit(delay);
    body->setFlippedX(unit->flipX);
    body->runAction(engine::RepeatForever::create(engine::Animate::create(walk)));
  }
  // These three fields are what the next step's walking test compares, so they must be updated
  // together.
  unit->moveFacing = unit->facing;
  unit->actionState = 1;
  unit->moveFrameDelay = delay;

  engine::WeakRef<BattleBoard> board(this);
  engine::RefPtr<Unit> walker(unit);
  unit->runAction(engine::Sequence::create(
      {engine::MoveTo::create(seconds, waypoint), engine::CallFunc::create([board, walker, start, waypoint] {
         BattleBoard* b = board.get();
         if (!b) return;
         // The step just finished decides: one longer than 5 leads to another, a shorter one or a
         // dead walker to idle. Vertical offsets count double, so 3 up goes on while 3 sideways
         // stops.
         if (boardDistance(start, waypoint) > kWalkOnDistance && walker->isAlive) {
           b->toMoveAction(walker.get());
         } else {
           b->toIdleAction(walker.get());
         }
       })}));
  // The action choice keeps running while the unit walks; an attack or a skill cuts the walk.
  unit->decisionState = 1;
}

BattleBoard::Vec2 BattleBoard::cutPosAtStart(Vec2 a, Vec2 b, float t) { return board_geometry::cutPosAtStart(a, b, t); }

BattleBoard::Vec2 BattleBoard::knuckbackPosAtStart(Vec2 from, Vec2 to) {
  return board_geometry::knuckbackPosAtStart(from, to);
}

float BattleBoard::getArrowAngle(Vec2 from, Vec2 to) { return board_geometry::getArrowAngle(from, to); }

float BattleBoard::getCurrentSkillRange(Unit* unit) {
  const SkillInfo* entry = unit->currentSkill;
  const float range = entry ? entry->range : -1.f;
  // A range of -1 marks a skill that uses the unit's own attack range, and having no current skill
  // takes the same path. A range of 3 gives 135.
  if (range == -1.f) return static_cast<float>(unit->attackRange) * board_geometry::kRangeStep;
  return range * board_geometry::kRangeStep;
}
