// The miracle: every fighter of the side is healed in full, and the fallen rise.
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/base/RefPtr.h"

namespace {
constexpr int kLastHealedClass = 32;  // player classes and the two machines
}  // namespace

void BattleBoard::miracleSkillImpact(int side) {
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (!unit->isExistUnit() || unit->currentSide != side || unit->classId > kLastHealedClass) continue;
    if (unit->isAlive) {
      healingUnit(unit.get(), unit->maxHp);
    } else {
      resurrectionUnit(unit.get(), true);
    }
    unit->updateHpBar();
  }
  playEffectSound("sound/se_recovery2.wav");
}
