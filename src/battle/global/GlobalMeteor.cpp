// The meteor: a burning rock falls toward the enemy front for 4.5 battle seconds and, on landing,
// hits every enemy fighter wherever it stands, setting the ground under each on fire.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "battle/global/GlobalSkillRules.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Random.h"

namespace {

// Puts the rock and its impact burst in front of the flame bursts on the victims, which use depth
// 10000.
constexpr int kMeteorDepth = 20000;
// A stored power of 100 makes a base of 1250, before each victim's own roll.
constexpr double kMeteorFactor = 12.5;
constexpr float kHoleCell = 128.f;
constexpr int kHoleColumns = 4;
// 36 cells in 4 columns fill 9 rows. At 0.04 seconds a cell, one turn takes 1.44 seconds at normal
// speed and 0.72 at fast speed.
constexpr int kHoleCells = 36;

// The magic hole turning at the meteor's centre: the cells of its sheet in reading order.
void addMagicHole(engine::Sprite& meteor) {
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("effect/magicHole.png");
  if (!sheet) return;
  engine::Sprite* hole = engine::Sprite::createWithTexture(sheet, engine::Rect(0, 0, kHoleCell, kHoleCell));
  if (!hole) return;
  hole->setBlendFunc(engine::BlendFunc::ADDITIVE);
  const engine::Size size = meteor.getContentSize();
  hole->setPosition(size.width * 0.5f, size.height * 0.5f);
  // As a child the hole shrinks with the meteor: 3 times 5 gives scale 15 at the start of the fall
  // and 3 at the landing.
  hole->setScale(3.f);
  hole->setOpacity(150);
  meteor.addChild(hole, 4);
  engine::Animation* turning = engine::Animation::createWithSheetCells(sheet, kHoleCell, kHoleColumns, kHoleCells,
                                                                        0.04f * skill_visuals::battleSpeed());
  if (turning) hole->runAction(engine::RepeatForever::create(engine::Animate::create(turning)));
}

}  // namespace

// Starts the fall and leaves the damage to drawMeteorEnd, the last step of the meteor sprite's own
// action sequence. Without the image there is therefore no landing and no hit either.
void BattleBoard::drawMeteor(int side) {
  using skill_visuals::battleSpeed;
  engine::Sprite* meteor = engine::Sprite::create("effect/meteor.png");
  if (!meteor) return;
  meteor->setRotation(30.f);
  meteor->setScale(5.f);
  addMagicHole(*meteor);

  const Vec2 goal(625.f, enemyFrontY + 100.f);
  // With enemyFrontY at 300 the rock travels from (1125, 900) to (625, 400), a straight line at 45
  // degrees.
  meteor->setPosition(1125.f, goal.y + 500.f);
  addChild(meteor, kMeteorDepth);
  meteor->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::MoveTo::create(4.5f * battleSpeed(), goal),
                             engine::ScaleTo::create(4.5f * battleSpeed(), 1.f)}),
      engine::CallFunc::create([this, side, meteor] { drawMeteorEnd(side, meteor); }),
  }));

  // The tail shows whatever the budget says, and is counted all the same.
  if (engine::ParticleSystem* tail = makeBudgetParticle("particle/meteorTail.plist", true)) {
    const engine::Size size = meteor->getContentSize();
    tail->setPosition(size.width * 0.5f, size.height * 0.5f);
    meteor->addChild(tail, 1, skill_visuals::kTailTag);
  }
  playEffectSound("sound/se_meteorStart.wav");
}

// The hits need no owner: their base comes from the side's power table. An owner still on the
// board is needed for the fire patches alone.
void BattleBoard::drawMeteorEnd(int side, engine::Node* meteor) {
  if (!meteor) return;
  // Looked up before the state check because both ways out have to stop the tail; otherwise its
  // place in the particle budget would stay taken.
  auto* tail = dynamic_cast<engine::ParticleSystem*>(meteor->getChildByTag(skill_visuals::kTailTag));
  if (battleState != kBattleRunning) {
    // Once the battle is over the landing does nothing, but the counted tail is given back.
    if (tail) stopParticle(tail);
    return;
  }
  using skill_visuals::battleSpeed;
  const engine::RefPtr<Unit> owner = getHaveGlobalSkillUnit(side, global_skill::kMeteor);
  const double base = global_skill::power(globalSkills, side, global_skill::kMeteorSlot) * kMeteorFactor;

  // The copy holds a reference to each fighter, so a hit that changes the board's list disturbs
  // neither the loop nor its pointers.
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (!global_skill::isVictim(*unit, side)) continue;
    damageProcessUnit(unit.get(), rollHitValue(base), global_skill::kMeteor, true, true);

    // Each victim draws its own wait, so the flames do not burst together: a draw of 0.5 gives
    // 0.25 seconds at normal speed, 0.125 at fast speed.
    const float wait = static_cast<float>((0.1 + 0.3 * engine::Random::double01()) * battleSpeed());
    Unit* victim = unit.get();
    // The flame reads the victim's position when the wait ends and so follows a fighter that moved
    // on, while the burnt ground and the fire patch use the position at the hit.
    victim->runAction(engine::Sequence::create({
        engine::DelayTime::create(wait),
        engine::CallFunc::create([this, victim] {
          skill_visuals::addTimedParticle(*this, "particle/prominences.plist", victim->getPosition(), 10000, 0.25f,
                                          true);
        }),
    }));

    const Vec2 at = unit->getPosition();
    if (engine::Sprite* ground = skill_visuals::addFireGround(*this, at)) {
      ground->setOpacity(0);
      skill_visuals::fadeInStayOut(*this, ground, 0.25f, 3.f, 1.25f);
    }
    const int seconds = engine::Random::intInRange(1, 5);
    if (owner && owner->isExistUnit()) makeFireObject(at, seconds, owner.get());
  }

  if (tail) stopParticle(tail);
  meteor->runAction(engine::Sequence::create({
      engine::FadeOut::create(0.5f),
      engine::CallFunc::create([this, meteor] { removeSpr(meteor); }),
  }));
  const Vec2 q = meteor->getPosition();
  drawEffect(20021, q, static_cast<float>(static_cast<int>(3010.f - q.y)), 1, 4.5f, 1.f, 1.f, engine::Color3B::WHITE);
  skill_visuals::addTimedParticle(*this, "particle/meteorImpact.plist", q, kMeteorDepth, 1.0f);
}
