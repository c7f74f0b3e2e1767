// The hits at each point of the two line skills: the fire wall's pillars and the shining lights.
#include <cmath>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "battle/global/SkillVisuals.h"
#include "engine/base/RefPtr.h"
#include "engine/util/Random.h"

namespace {

constexpr float kFireWallReach = 56.25f;  // board distance, exclusive
constexpr float kShiningReach = 90.f;

// Fighters of another side than the owner's, alive, within `reach` of the point.
std::vector<engine::RefPtr<Unit>> pillarVictims(const BattleBoard& board, const Unit& owner, engine::Vec2 at,
                                                float reach) {
  // The victims are gathered before the first hit, and held by reference, so damage that changes
  // the board's list cannot upset the walk over it.
  std::vector<engine::RefPtr<Unit>> victims;
  for (Unit* unit : board.units) {
    if (unit == &owner || !unit->isExistUnit() || !unit->isAlive || unit->currentSide == owner.currentSide) continue;
    // Strictly less: with the fire wall's reach, a fighter at exactly 56.25 is spared.
    if (BattleBoard::boardDistance(unit->getPosition(), at) < reach) victims.emplace_back(unit);
  }
  return victims;
}

}  // namespace

void BattleBoard::drawFireWallDamage(Unit* owner, Vec2 point, int code) {
  if (!owner || !owner->isExistUnit()) return;
  const engine::RefPtr<Unit> keep(owner);
  for (const auto& victim : pillarVictims(*this, *owner, point, kFireWallReach)) {
    // The attack value is read and rolled anew for each victim. The fraction is then cut off, so a
    // roll of 87.9 deals 87; the shining lights pass theirs on uncut.
    const double damage = std::trunc(rollHitValue(2.0 * owner->getAttackDamageValue(code)));
    damageProcessUnit(owner, victim.get(), damage, code, true);
  }
  // The patch is left even when nobody stood in reach, and its drawn time of 20 to 30 far outlasts
  // the 1 to 5 of a meteor's patch.
  makeFireObject(point, engine::Random::intInRange(20, 30), owner);
  skill_visuals::playSmallBombSound(*this);
}

void BattleBoard::drawShiningParticle(Unit* owner, Vec2 point, int code) {
  if (!owner || !owner->isExistUnit()) return;
  const engine::RefPtr<Unit> keep(owner);
  // A lower point gets a higher depth and is drawn in front: y 300 gives 9700, y 200 gives 9800.
  skill_visuals::addTimedParticle(*this, "particle/shining.plist", point, static_cast<int>(10000.f - point.y), 0.25f);
  for (const auto& victim : pillarVictims(*this, *owner, point, kShiningReach)) {
    damageProcessUnit(owner, victim.get(), rollHitValue(2.0 * owner->getAttackDamageValue(code)), code, true);
  }
  skill_visuals::playSmallBombSound(*this);
}
