// The earthquake: at every spread point of the enemy, a marker, a smoke cloud, a stop on whoever
// stands there, and a chain of rocks that land one after the other, each hitting around it. The
// ground hit is shared with the fire pillars.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "battle/global/GlobalSkillRules.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"

namespace {

// Serves both as the radius of the stop around a spread point and as that of each hit around a
// landing point.
constexpr float kGroundReach = 45.f;  // board distance of the stop and of each ground hit
constexpr int kStopStatus = 15;       // dontMov
constexpr int kStopSeconds = 10;
constexpr double kEarthquakeDivisor = 3.5;
constexpr double kProminencesDivisor = 2.5;

}  // namespace

// Sets up every spread point at once and returns; the rocks follow through actions. The stop is
// applied here, before the first rock is even created.
void BattleBoard::drawEarthquake(int side) {
  using skill_visuals::battleSpeed;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  // The enemy's spread, also when the enemy casts: it strikes around its own fighters.
  const std::vector<Vec2> positions = getEnemySpreadPos();
  for (const Vec2 at : positions) {
    // The length of this point's chain, handed to toDrawRockUnit, which counts it down.
    const int rocks = engine::Random::intInRange(6, 10);

    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("particleObj.png");
    if (marker) {
      marker->setPosition(at);
      marker->setOpacity(150);
      marker->setBlendFunc(engine::BlendFunc::ADDITIVE);
      addChild(marker, static_cast<int>(3000.f - at.y));
    }
    skill_visuals::addTimedParticle(*this, "particle/smokeEffect.plist", at, 10000, 3.5f * battleSpeed());

    const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
    for (const auto& unit : fighters) {
      // Asks only for the other side, so towers and mines get the status too, whereas the rocks
      // pick their victims with isVictim.
      if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide == side) continue;
      if (boardDistance(unit->getPosition(), at) <= kGroundReach) drawBuffUnit(unit.get(), kStopStatus, kStopSeconds);
    }

    // The marker's action starts the chain, so a point without a marker gets smoke, stop and
    // ground but no rocks. The rocks are children of the board, so a long chain runs on after the
    // marker is removed.
    if (marker) {
      marker->runAction(engine::Sequence::create({
          engine::DelayTime::create(0.25f * battleSpeed()),
          engine::CallFunc::create([this, side, at, rocks] { toDrawRockUnit(side, at, rocks); }),
          engine::DelayTime::create(3.5f),
          engine::CallFunc::create([this, marker] { removeSpr(marker); }),
      }));
    }

    engine::Sprite* ground = skill_visuals::addGroundSprite(*this, "effect/earthGround.png", at, false);
    const float scale = 0.8f + 0.1f * static_cast<float>(engine::Random::intInRange(0, 4));
    if (ground) {
      ground->setOpacity(0);
      ground->setScale(scale);
      skill_visuals::fadeInStayOut(*this, ground, 0.25f, 10.f, 1.25f);
    }
  }
  playEffectSound("sound/se_meteorBomb.wav");
}

// Drops one rock and, when it lands, calls itself for the next with one fewer left. A chain begun
// with 6 therefore drops 6 rocks and ends on the call with 0.
void BattleBoard::toDrawRockUnit(int side, Vec2 point, int rocksLeft) {
  using skill_visuals::battleSpeed;
  // Also breaks the chain when the battle ends, as each landing comes back through this test.
  if (rocksLeft <= 0 || battleState != kBattleRunning) return;
  const float dx = static_cast<float>(engine::Random::intInRange(-15, 15));
  const float dy = static_cast<float>(engine::Random::intInRange(-5, 5));
  // Scattered around the chain's fixed point, not around the previous landing, so the rocks do not
  // drift away.
  const Vec2 landing(point.x + dx, point.y + dy);
  const float height = static_cast<float>(engine::Random::intInRange(50, 150));
  const char* frame = engine::Random::intInRange(0, 1) == 0 ? "rockSpr1.png" : "rockSpr2.png";
  const float scale = 0.4f + 0.1f * static_cast<float>(engine::Random::intInRange(0, 2));
  // Between 0.1 and 0.3, plus the 0.3 of the jump: at a battleSpeed of 1 a rock lands every 0.4 to
  // 0.6 seconds, and a chain of ten takes 4 to 6.
  const float wait = (0.1f + 0.1f * static_cast<float>(engine::Random::intInRange(0, 2))) * battleSpeed();

  constexpr int kRockDepth = 8000;
  engine::Sprite* rock = engine::Sprite::createWithSpriteFrameName(frame);
  // The next rock is started by this one's action, so a missing sprite ends the whole chain.
  if (!rock) return;
  // Start and end of the jump are the same place, so the rock goes straight up by the drawn height
  // and falls back while it fades in.
  rock->setPosition(landing);
  rock->setScale(scale);
  rock->setOpacity(0);
  addChild(rock, kRockDepth);
  rock->runAction(engine::Sequence::create({
      engine::DelayTime::create(wait),
      engine::Spawn::create({engine::JumpTo::create(0.3f * battleSpeed(), landing, height, 1),
                             engine::FadeTo::create(0.3f * battleSpeed(), 180)}),
      engine::CallFunc::create([this, side, point, rocksLeft, landing, rock] {
        // The next rock is set going before this one's hit is dealt. Removing the rock comes last,
        // since this callback belongs to its action.
        toDrawRockUnit(side, point, rocksLeft - 1);
        drawEffect(20001, landing, kRockDepth + 1, 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
        toAfterEarthDamage(side, landing, global_skill::kEarthquake);
        removeSpr(rock);
      }),
  }));
}

// Hits every victim around the point once, with a roll of its own. Nothing remembers earlier hits,
// so a fighter within reach of several landings is hurt by each.
void BattleBoard::toAfterEarthDamage(int side, Vec2 point, int skillId) {
  if (battleState != kBattleRunning) return;
  // Stays 0 for a skill id other than the two below.
  double base = 0;
  if (skillId == global_skill::kEarthquake) {
    // Power is looked up at each landing, so a change during the chain affects the rocks still to
    // come.
    base = global_skill::power(globalSkills, side, global_skill::kEarthquakeSlot) / kEarthquakeDivisor;
  } else if (skillId == global_skill::kProminences) {
    base = global_skill::power(globalSkills, side, global_skill::kProminencesSlot) / kProminencesDivisor;
  }
  // Copied with references, so a fighter that a hit takes out of units cannot upset the loop.
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (!global_skill::isVictim(*unit, side)) continue;
    if (boardDistance(unit->getPosition(), point) > kGroundReach) continue;
    damageProcessUnit(unit.get(), rollHitValue(base), skillId, true, true);
  }
}
