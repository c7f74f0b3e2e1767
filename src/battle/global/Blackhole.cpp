// The black hole: everyone the caster has in range is pulled together around its farthest target
// and hit there.
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/util/Random.h"

namespace {

constexpr float kPullSeconds = 0.5f;  // real time
constexpr float kPullEase = 0.08f;

// Towers and mines stand where they were built.
bool isFixed(const Unit& unit) { return unit.classId > 91; }

}  // namespace

void BattleBoard::drawBlackhole(Unit* caster) {
  if (!caster || !caster->isExistUnit() || !caster->isAlive) return;
  // The centre is a fighter on the field: a benched unit waiting far off the board is none.
  Unit* far = getFarTarget(caster, false);
  if (!far || !far->isExistUnit()) return;
  const Vec2 centre = far->getPosition();
  drawEffect(20021, centre, static_cast<float>(static_cast<int>(3010.f - centre.y)), 5, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);

  const std::vector<engine::RefPtr<Unit>> caught = caster->inRangeTargets;
  for (const auto& unit : caught) {
    if (!unit || !unit->isExistUnit() || !unit->isAlive) continue;
    Unit* victim = unit.get();
    auto hit = engine::CallFunc::create([this, victim] { blackholeHitImpact(victim); });
    if (isFixed(*victim)) {
      // Not moved, but hit as the others are, when they arrive.
      victim->runAction(engine::Sequence::create({engine::DelayTime::create(kPullSeconds), hit}));
      continue;
    }
    victim->stopAllActions();
    const float dx = static_cast<float>(engine::Random::intInRange(-50, 50));
    const float dy = static_cast<float>(engine::Random::intInRange(-50, 50));
    const Vec2 spot(centre.x + dx, centre.y + dy);
    victim->runAction(engine::Sequence::create({
        engine::EaseInOut::create(engine::MoveTo::create(kPullSeconds, spot), kPullEase),
        hit,
    }));
  }
}
