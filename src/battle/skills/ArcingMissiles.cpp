// Missiles that arc to their target: the arrow (and the fire arrow), the alchemist's bottle and
// the thief's stone. The target is captured at the shot; the arrival hits that unit wherever it is.
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/objects/EffectObject.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/Missiles.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/util/Random.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"

namespace {

// The one code that changes drawArrow's behaviour: it selects the animated sprite, is passed on to
// the target search as a flag, and makes the arrival lay fire as well as hit.
constexpr int kFireArrow = 71002;
// Only the jump is eased with this. The turn, and the bottle's shrinking, run beside it at an even
// pace for the same flight time.
constexpr float kArcEase = 0.8f;

// Only the horizontal gap raises the arc: 200 points apart gives 200 / 5 + 25 = 65, and a target
// straight above or below still gets 25.
float arcHeight(engine::Vec2 start, engine::Vec2 end) { return std::fabs(start.x - end.x) / 5.f + 25.f; }

// The turn of an arcing missile: from 30 degrees above the line to 30 below it when shot to the
// right, from 30 above to the line otherwise. Returns the final rotation.
float startTurn(BattleBoard& board, engine::Sprite* missile, engine::Vec2 start, engine::Vec2 end) {
  // With a line angle of 10, a is 40. A shot to the right starts at -20 and turns to 40; any other
  // shot starts at 40 and turns back to 10. Only the start is set here, so the caller has to
  // animate to the returned angle during the flight.
  const float a = board.getArrowAngle(start, end) + 30.f;
  if (start.x < end.x) {
    missile->setRotation(a - 60.f);
    return a;
  }
  missile->setRotation(a);
  return a - 30.f;
}

// The pool a potion skill lays where its bottle lands; 0 for any other code.
int potionPool(int code) {
  // drawBottle takes 0 as the sign to lay nothing, so a pool kind with the value 0 could not be
  // laid through here.
  switch (code) {
    case 71025: return EffectObject::HealingPool;
    case 71026: return EffectObject::PoisonPool;
    case 71027: return EffectObject::SpeedPool;
    case 71028: return EffectObject::ExpPool;
    default: return 0;
  }
}

}  // namespace

void BattleBoard::drawArrow(Unit* shooter, int code) {
  const bool fireArrow = code == kFireArrow;
  Unit* target = missiles::shotTarget(shooter, fireArrow);
  if (!target) return;
  const Vec2 start = battletime::chest(shooter);
  const Vec2 end = battletime::chest(target);
  // An arrow takes 0.2 battle seconds over any distance, unlike the bottle and the stone, whose
  // flights grow with it.
  const float flight = battletime::scaled(0.2f);

  engine::Sprite* missile =
      missiles::addMissile(*this, fireArrow ? "fireArrowSpr01.png" : "arrowSpr.png", start, missiles::depthBetween(start, end));
  if (fireArrow) {
    std::vector<std::string> frames;
    for (int n = 1; n <= 4; ++n) frames.push_back(formatName("fireArrowSpr%02d.png", n));
    missile->runAction(engine::RepeatForever::create(engine::Animate::create(createFrameAnimation(frames, battletime::scaled(0.03f)))));
  }
  const float finalTurn = startTurn(*this, missile, start, end);

  // Counted references keep both units in memory until the arrival has run, even if they leave the
  // board during the flight; a raw pointer might no longer be valid by then.
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  auto* arrival = engine::CallFuncN::create([this, from, to, code, end, fireArrow](engine::Node* node) {
    if (fireArrow) {
      // The fire is laid at the chest point read at the shot, so it can burn away from a target
      // that has walked on, while the hit below still reaches that target.
      makeFireObject(end, engine::Random::intInRange(15, 55), from);
      attackImpact(from, to, code);
      removeSpr(node);
    } else {
      removeSpr(node);
      attackImpact(from, to, code);
    }
  });
  missile->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::EaseOut::create(engine::JumpTo::create(flight, end, arcHeight(start, end), 1), kArcEase),
                             engine::RotateTo::create(flight, finalTurn)}),
      arrival,
  }));
  playEffectSound("sound/se_bowShot.wav");
}

void BattleBoard::drawBottle(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  if (!target) return;
  const Vec2 start = battletime::chest(shooter);
  const Vec2 end = battletime::chest(target);
  // The flight grows with the distance: 400 points take 400 * 0.003 = 1.2 seconds at battle speed
  // 1, and 0.6 at 0.5.
  const float flight = plainDistance(start, end) * 0.003f * DataManager::getInstance()->battleSpeed;

  engine::Sprite* missile = missiles::addMissile(*this, "bottle.png", start, missiles::depthBetween(start, end));
  const float finalTurn = startTurn(*this, missile, start, end);
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  auto* arrival = engine::CallFuncN::create([this, from, to, code, end](engine::Node* node) {
    removeSpr(node);
    // Codes above kBasicAttack neither hit nor heal directly: all they can do is lay a pool at the
    // point aimed at. Side matters only for the basic throw, and is compared on landing, so a unit
    // that changes sides in flight is treated by its new side.
    if (code > Unit::kBasicAttack) {
      // A skill that is no potion lands without effect.
      if (const int pool = potionPool(code)) makeBottleObject(end, pool, 25, from);
    } else if (to->currentSide == from->currentSide) {
      healBottleImpact(from, to);
    } else {
      attackImpact(from, to, code);
    }
  });
  missile->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::EaseOut::create(engine::JumpTo::create(flight, end, arcHeight(start, end), 1), kArcEase),
                             engine::RotateTo::create(flight, finalTurn), engine::ScaleTo::create(flight, 0.75f)}),
      arrival,
  }));
}

void BattleBoard::drawStone(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  if (!target) return;
  const Vec2 start = battletime::chest(shooter);
  const Vec2 end = battletime::chest(target);
  // A stone covers 1550 points a second at battle speed 1, so 775 points take 0.5 seconds, and
  // 0.25 at battle speed 0.5.
  const float flight = plainDistance(start, end) / 1550.f * DataManager::getInstance()->battleSpeed;

  engine::Sprite* missile = missiles::addMissile(*this, "stoneSpr.png", start, missiles::depthBetween(start, end));
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  missile->runAction(engine::Sequence::create({
      engine::JumpTo::create(flight, end, 120.f, 1),
      engine::CallFuncN::create([this, from, to, code](engine::Node* node) {
        removeSpr(node);
        attackImpact(from, to, code);
      }),
  }));
}
