// The energy ball that flies to its target and bursts there, and the two bursts it shares with the
// fireball.
#include <string>

#include "battle/BattleBoard.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Sprite.h"

namespace {

// A burst at a node's place: only when the particle budget allows, with a small-bomb sound.
void burstAt(BattleBoard& board, engine::Node* at, const char* plist) {
  if (!at) return;
  const engine::Vec2 position = at->getPosition();
  if (!skill_visuals::addTimedParticle(board, plist, position, static_cast<int>(10000.f - position.y), 0.1f)) return;
  skill_visuals::playSmallBombSound(board);
}

}  // namespace

void BattleBoard::drawEnergyBall(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  Unit* target = shooter->target.get();
  if (!target || !target->isExistUnit() || !target->isAlive) return;

  const Vec2 start(shooter->getPositionX(), shooter->getPositionY() + 24.f);
  engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("particleObj.png");
  if (ball) {
    ball->setPosition(start);
    ball->setOpacity(150);
    ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(ball, static_cast<int>(10000.f - start.y));
    // The trail rides on the ball under the tag the remove step ends, so it gives its slot back.
    if (engine::ParticleSystem* trail = makeBudgetParticle("particle/energyBall.plist")) {
      trail->setPosition(32.f, 32.f);
      ball->addChild(trail, 1, kParticleChildTag);
    }
    const Vec2 end(target->getPositionX(), target->getPositionY() + 24.f);
    const engine::RefPtr<Unit> attacker(shooter);
    const engine::RefPtr<Unit> victim(target);
    ball->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.25f * skill_visuals::battleSpeed(), end),
        engine::CallFunc::create([this, ball, attacker, victim, code] {
          drawEnergyBomb(ball);
          attackImpact(attacker.get(), victim.get(), code);
          removeSpr(ball);
        }),
    }));
  }
  skill_visuals::playSmallBombSound(*this);
}

void BattleBoard::drawEnergyBomb(engine::Node* at) { burstAt(*this, at, "particle/energyBomb.plist"); }

void BattleBoard::drawFireBomb(engine::Node* at) { burstAt(*this, at, "particle/fireBallBombEff.plist"); }
