// The nightmare's strikes from under the ground: one on the target, or one on everyone in range.
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/base/RefPtr.h"

namespace {

// The spike rising under a fighter, a little above its feet.
void spikeUnder(BattleBoard& board, const Unit& unit, float scale) {
  const engine::Vec2 at(unit.getPositionX(), unit.getPositionY() + 40.f);
  board.drawEffect(20011, at, static_cast<float>(static_cast<int>(3050.f - at.y)), 1, scale, 0.5f, 1.f,
                   engine::Color3B::WHITE);
}

}  // namespace

void BattleBoard::drawSunken(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  const engine::RefPtr<Unit> target = shooter->target.get();
  if (!target || !target->isExistUnit() || !target->isAlive) return;
  spikeUnder(*this, *target, 0.5f);
  attackImpact(shooter, target.get(), code);
  playEffectSound("sound/se_flame.wav");
}

void BattleBoard::drawSunkenSkill(Unit* caster, int code) {
  if (!caster || !caster->isExistUnit()) return;
  const engine::RefPtr<Unit> keep(caster);
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (const auto& unit : targets) {
    if (!unit || !unit->isExistUnit() || !unit->isAlive) continue;
    spikeUnder(*this, *unit, 1.5f);
    attackImpact(caster, unit.get(), code);
  }
  playEffectSound("sound/se_flame.wav");
}
