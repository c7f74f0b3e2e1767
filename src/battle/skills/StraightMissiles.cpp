// Missiles that fly straight: the scout's bolt, the sniper's bullet, the ninja's knife and the fire
// ball with its particle trail.
#include <string>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/Missiles.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Animate.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"

namespace {

// Sends a single missile sprite from the shooter to a target picked by missiles::shotTarget, and
// settles the hit when it arrives. The end point is read once at launch, so a target that walks on
// does not bend the path, yet attackImpact still receives that same unit. The arrival callbacks
// hold both fighters by RefPtr, because either may leave the board during the flight. The bolt and
// the bullet share shootStraight, while the knife and the fire ball build their own sequences.
constexpr uint8_t kBallOpacity = 150;

// The knife leaves from the throwing hand: an offset by facing, none for facings 4 to 7.
engine::Vec2 handOffset(int facing) {
  switch (facing) {
    case 0: return {-10, 5};
    case 1: return {-10, 15};
    case 2: return {10, 15};
    case 3: return {10, 5};
    default: return {0, 0};
  }
}

// The straight shot of a frame at a speed (points per battle second), turned along its line when
// `turned`, followed by the removal and the impact.
void shootStraight(BattleBoard& board, Unit* shooter, Unit* target, const char* frame, float pointsPerSecond,
                          bool turned, int code) {
  const engine::Vec2 start = battletime::chest(shooter);
  const engine::Vec2 end = battletime::chest(target);
  // Distance over speed gives battle seconds, and battleSpeed turns these into action seconds: 475
  // points at 950 is 0.5, times battleSpeed. A larger battleSpeed means a slower flight.
  const float flight = BattleBoard::plainDistance(start, end) / pointsPerSecond * DataManager::getInstance()->battleSpeed;
  engine::Sprite* missile = missiles::addMissile(board, frame, start, missiles::depthBetween(start, end));
  if (turned) missile->setRotation(board.getArrowAngle(start, end));
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  BattleBoard* on = &board;
  missile->runAction(engine::Sequence::create({
      engine::MoveTo::create(flight, end),
      engine::CallFuncN::create([on, from, to, code](engine::Node* node) {
        // Nothing after this reads the missile, so it can go before the impact, unlike the fire
        // ball.
        on->removeSpr(node);
        on->attackImpact(from, to, code);
      }),
  }));
}

}  // namespace

void BattleBoard::drawBolt(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  // No target means no missile, no sound and no attackImpact for this shot.
  if (!target) return;
  shootStraight(*this, shooter, target, "arrowSpr.png", 950.f, true, code);
  playEffectSound("sound/se_bowShot.wav");
}

void BattleBoard::drawBullet(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  if (!target) return;
  // Over 310 points the bullet takes 0.2 battle seconds, where the bolt at 950 takes about 0.33.
  shootStraight(*this, shooter, target, "bulletSpr.png", 1550.f, true, code);
  playEffectSound("sound/se_gunShot.wav");
}

void BattleBoard::drawKnife(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  if (!target) return;
  const Vec2 start = battletime::chest(shooter) + handOffset(shooter->facing);
  // The knife aims at the target's position itself, not at its chest point as the other missiles
  // here do.
  const Vec2 end = target->getPosition();
  // 0.001 battle seconds per point, so 400 points take 0.4 before battleSpeed is applied.
  const float flight = plainDistance(start, end) * 0.001f * DataManager::getInstance()->battleSpeed;

  engine::Sprite* missile = missiles::addMissile(*this, "throwingKnifeSpr_01.png", start, missiles::depthBetween(start, end));
  std::vector<std::string> frames;
  for (int n = 1; n <= 4; ++n) frames.push_back(formatName("throwingKnifeSpr_%02d.png", n));
  // The spin is a separate action: inside the sequence below, an endless repeat would keep the
  // impact from being reached.
  missile->runAction(engine::RepeatForever::create(engine::Animate::create(createFrameAnimation(frames, battletime::scaled(0.015f)))));
  missile->setScaleY(0.5f);
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  missile->runAction(engine::Sequence::create({
      engine::MoveTo::create(flight, end),
      engine::CallFuncN::create([this, from, to, code](engine::Node* node) {
        removeSpr(node);
        attackImpact(from, to, code);
      }),
  }));
}

void BattleBoard::drawFireBall(Unit* shooter, int code) {
  Unit* target = missiles::shotTarget(shooter, false);
  if (!target) return;
  const Vec2 start = battletime::chest(shooter);
  engine::Sprite* ball = missiles::addMissile(*this, "particleObj.png", start, static_cast<int>(10000.f - start.y));
  ball->setOpacity(kBallOpacity);
  ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
  // The trail may be refused by the particle budget; the ball then flies and hits without it. As a
  // child of the ball it follows the flight with no action of its own.
  if (engine::ParticleSystem* trail = makeBudgetParticle("particle/fireBallEff.plist")) {
    trail->setPosition(32, 32);
    ball->addChild(trail, 1, kParticleChildTag);
  }
  const engine::RefPtr<Unit> from(shooter);
  const engine::RefPtr<Unit> to(target);
  // The flight time is fixed at 0.25 battle seconds, so a distant target means a faster ball, not
  // a later hit.
  ball->runAction(engine::Sequence::create({
      engine::MoveTo::create(battletime::scaled(0.25f), battletime::chest(target)),
      engine::CallFuncN::create([this, from, to, code](engine::Node* node) {
        // The burst reads the ball's position, so the ball goes last.
        drawFireBomb(node);
        attackImpact(from, to, code);
        removeSpr(node);
      }),
  }));
  playEffectSound("sound/se_flame.wav");
}
