// The hurricane's sweep: at each point of its path it hits everyone of the other side around it,
// then moves on, fading, to the next.
#include <algorithm>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/global/FloatHitRoll.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"

namespace {
constexpr float kSweepReach = 90.f;  // plain distance
constexpr float kFadeStep = 25.5f;
constexpr float kLegBattleSeconds = 0.2f;
}  // namespace

void BattleBoard::movingHurricaneObj(HurricaneObject* hurricane, int code) {
  if (!hurricane) return;
  const engine::RefPtr<HurricaneObject> keep(hurricane);
  if (battleState != kBattleRunning) {
    hurricane->stopAllActions();
    hurricane->removeFromParent();
    return;
  }

  const engine::RefPtr<Unit> owner = hurricane->owner.get();
  const Vec2 at = hurricane->getPosition();
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide == hurricane->side) continue;
    if (plainDistance(unit->getPosition(), at) > kSweepReach) continue;
    const float roll = rollHitValueFloat(static_cast<float>(hurricane->damage));
    // An owner that has left the board deals nothing; the hurricane still sweeps on.
    if (owner) damageProcessUnit(owner.get(), unit.get(), static_cast<double>(roll), code, true);
  }

  if (!hurricane->path.empty()) hurricane->path.erase(hurricane->path.begin());
  if (hurricane->path.empty()) {
    hurricane->stopAllActions();
    hurricane->removeFromParent();
    return;
  }
  const float seconds = kLegBattleSeconds * skill_visuals::battleSpeed();
  hurricane->runAction(engine::Sequence::create({
      engine::MoveTo::create(seconds, hurricane->path.front()),
      engine::CallFunc::create([this, hurricane, code] { movingHurricaneObj(hurricane, code); }),
  }));
  if (engine::Sprite* sprite = hurricane->sprite) {
    const int faded = static_cast<int>(std::max(0.f, static_cast<float>(sprite->getOpacity()) - kFadeStep));
    sprite->runAction(engine::FadeTo::create(seconds, static_cast<uint8_t>(faded)));
  }
}
