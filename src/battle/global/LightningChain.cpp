// The lightning that jumps from the caster to each enemy in range in turn.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "engine/base/RefPtr.h"

void BattleBoard::drawLightning(Unit* caster, int code) {
  if (!caster || !caster->isExistUnit()) return;
  const engine::RefPtr<Unit> keep(caster);
  Vec2 from(caster->getPositionX(), caster->getPositionY() + 50.f);
  drawEffect(20003, from, 4000.f, 1, 0.5f, 1.f, 1.f, engine::Color3B::WHITE);
  const std::vector<engine::RefPtr<Unit>> targets = caster->inRangeTargets;
  for (const auto& unit : targets) {
    if (!unit || !unit->isExistUnit() || !unit->isAlive || unit->currentSide == caster->currentSide) continue;
    const Vec2 to(unit->getPositionX(), unit->getPositionY() + 50.f);
    drawLightningLineEffect(from, to);
    damageProcessUnit(caster, unit.get(), rollHitValue(1.25 * caster->getAttackDamageValue(code)), code, true);
    // The bolt jumps on from the last one it struck, skipping the fallen.
    from = to;
  }
  playEffectSound("sound/se_spark.wav");
}
