// The dragon card's breath: fire sweeps the board and burns every enemy fighter but towers and mines.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/global/FloatHitRoll.h"
#include "battle/global/GlobalSkillRules.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "engine/util/Random.h"

namespace {
// Multiplies the card's power before the roll.
constexpr float kBreathFactor = 6.5f;
}  // namespace

// Deals no damage itself. Victims are chosen now, and each gets a fire patch whose action calls
// toBreathDamage a moment later.
void BattleBoard::breathStart(int side, Vec2 origin, int code) {
  using skill_visuals::battleSpeed;
  skill_visuals::addTimedParticle(*this, "particle/dragonBreath.plist", Vec2(origin.x - 120.f, origin.y - 100.f), 20000,
                                  0.5f, true);
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (!global_skill::isVictim(*unit, side)) continue;
    engine::Sprite* ground = skill_visuals::addFireGround(*this, unit->getPosition());
    const float scale = 0.8f + 0.1f * static_cast<float>(engine::Random::intInRange(0, 4));
    const float wait = 0.1f * static_cast<float>(engine::Random::intInRange(1, 5)) * battleSpeed();
    // Both draws above come before this test, so a missing sprite does not shift the random
    // numbers of later victims. The damage hangs on the patch's action, so without a patch this
    // fighter is not burned.
    if (!ground) continue;
    ground->setOpacity(0);
    ground->setScale(scale);
    const engine::RefPtr<Unit> victim(unit);
    // At a battleSpeed of 1 the burn comes 0.25 plus 0.1 to 0.5 seconds after the cast, so the
    // victims flare up unevenly. The 2.5 second stay is not scaled by battleSpeed.
    ground->runAction(engine::Sequence::create({
        engine::FadeIn::create(0.25f * battleSpeed()),
        engine::DelayTime::create(wait),
        engine::CallFunc::create([this, side, victim, code] { toBreathDamage(side, victim.get(), code); }),
        engine::DelayTime::create(2.5f),
        engine::FadeOut::create(1.25f * battleSpeed()),
        engine::CallFunc::create([this, ground] { removeSpr(ground); }),
    }));
  }
  playEffectSound("sound/se_meteorBomb.wav");
}

void BattleBoard::toBreathDamage(int side, Unit* victim, int code) {
  // Asked again because the victim may have died or left, or the battle ended, since breathStart
  // chose it.
  if (battleState != kBattleRunning || !victim || !victim->isExistUnit() || !victim->isAlive) return;
  drawEffect(20008, victim->getPosition(), static_cast<float>(victim->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  // Power is read at the burn, not at the cast. A power of 100 gives a base of 650 and a roll of
  // about 455 to 845.
  const float base = static_cast<float>(global_skill::power(globalSkills, side, global_skill::kDragonCardSlot)) * kBreathFactor;
  damageProcessUnit(victim, static_cast<double>(rollHitValueFloat(base)), code, true, true);
}
