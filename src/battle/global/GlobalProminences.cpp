// The fire pillars: at every spread point of the enemy a marker that pulses hits into the ground
// until it is taken away, a burst of flame, burnt ground and a short fire patch of the strongest
// owner.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/global/GlobalSkillRules.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"

void BattleBoard::drawProminences(int side) {
  using skill_visuals::battleSpeed;
  // The patches belong to the owner of the cast, whoever owns the skill when they burn.
  Unit* owner = getHaveGlobalSkillUnit(side, global_skill::kProminences);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const std::vector<Vec2> positions = getEnemySpreadPos();
  for (const Vec2 at : positions) {
    const int pulses = engine::Random::intInRange(8, 12);

    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("particleObj.png");
    if (marker) {
      marker->setPosition(at);
      marker->setOpacity(150);
      marker->setBlendFunc(engine::BlendFunc::ADDITIVE);
      addChild(marker, static_cast<int>(10000.f - at.y));
      // Taking the marker away ends its pulses: at normal speed a long chain is cut short.
      marker->runAction(engine::Sequence::create({
          engine::DelayTime::create(0.25f * battleSpeed()),
          engine::CallFunc::create([this, side, marker, at, pulses] { toAfterProminrncesEff(side, marker, at, pulses); }),
          engine::DelayTime::create(3.5f),
          engine::CallFunc::create([this, marker] { removeSpr(marker); }),
      }));
    }

    skill_visuals::addTimedParticle(*this, "particle/prominences.plist", at, 10000, 5.5f * battleSpeed());

    engine::Sprite* ground = skill_visuals::addFireGround(*this, at);
    const float scale = 0.8f + 0.1f * static_cast<float>(engine::Random::intInRange(0, 4));
    if (ground) {
      ground->setOpacity(0);
      ground->setScale(scale);
      skill_visuals::fadeInStayOut(*this, ground, 0.25f, 3.f, 1.25f);
    }

    const int seconds = engine::Random::intInRange(1, 5);
    if (owner) makeFireObject(at, seconds, owner);
  }
  playEffectSound("sound/se_meteorBomb.wav");
}

void BattleBoard::toAfterProminrncesEff(int side, engine::Sprite* marker, Vec2 point, int pulsesLeft) {
  using skill_visuals::battleSpeed;
  // The chain runs as the marker's own actions, so a marker still on the board is a live one.
  if (battleState != kBattleRunning || pulsesLeft <= 0 || !marker || !marker->getParent()) return;
  const int a = engine::Random::intInRange(0, 2);
  const int b = engine::Random::intInRange(0, 2);
  marker->runAction(engine::Sequence::create({
      engine::DelayTime::create((0.1f + 0.1f * static_cast<float>(a)) * battleSpeed()),
      engine::CallFunc::create([this, side, point] { toAfterEarthDamage(side, point, global_skill::kProminences); }),
      engine::DelayTime::create((0.1f + 0.1f * static_cast<float>(b)) * battleSpeed()),
      engine::CallFunc::create([this, side, marker, point, pulsesLeft] {
        toAfterProminrncesEff(side, marker, point, pulsesLeft - 1);
      }),
  }));
}
