// The frozen skill: an ice ball curving to every unit the skill search gathered, and a blizzard.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/Missiles.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"

namespace {
constexpr uint8_t kBallOpacity = 150;
}

void BattleBoard::drawFrozen(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  const Vec2 from = shooter->getPosition();
  const engine::RefPtr<Unit> thrower(shooter);
  // The loop works on a copy with its own references, so a change to the shooter's list during the
  // cast cannot disturb it.
  const std::vector<engine::RefPtr<Unit>> targets = shooter->inRangeTargets;
  for (const engine::RefPtr<Unit>& target : targets) {
    if (!target || !target->isExistUnit()) continue;
    const Vec2 start = from + Vec2(0, 30);
    engine::Sprite* ball = missiles::addMissile(*this, "particleObj.png", start, static_cast<int>(10000.f - start.y));
    ball->setOpacity(kBallOpacity);
    ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
    if (engine::ParticleSystem* trail = makeBudgetParticle("particle/frozenBallEff.plist")) {
      // The trail is a child of the ball, so this is a point in the ball's own space and the trail
      // travels with it.
      trail->setPosition(32, 32);
      ball->addChild(trail, 1, kParticleChildTag);
    }
    const Vec2 end = target->getPosition();
    const bool fromLeft = from.x < end.x;
    // The ball first swings out behind the shooter, then comes down on the target from above. With
    // the shooter at x 100 and the target at 400, the control points lie at x -30 and 320. A
    // target at the same x takes the mirrored curve.
    const engine::BezierPath path{fromLeft ? from + Vec2(-130, 30) : from + Vec2(130, 30),
                                  fromLeft ? end + Vec2(-80, 80) : end + Vec2(80, 80), end};
    ball->runAction(engine::Sequence::create({
        engine::BezierTo::create(battletime::scaled(0.15f), path),
        engine::CallFuncN::create([this, thrower, target, code](engine::Node* node) {
          attackIceImpact(target, thrower, code);
          removeSpr(node);
        }),
    }));
  }
  // Outside the loop, so one blizzard and one sound belong to the cast even when no target was
  // gathered. Its 0.25 seconds are not scaled by the battle speed, unlike the balls' flight.
  if (engine::ParticleSystem* blizzard = makeBudgetParticle("particle/blizard.plist")) {
    blizzard->setPosition(from + Vec2(0, 24));
    addChild(blizzard, static_cast<int>(10000.f - from.y));
    blizzard->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.25f),
        engine::CallFunc::create([this, blizzard] { stopParticle(blizzard); }),
    }));
  }
  playEffectSound("sound/se_snow.wav");
}
