// The corpse explosion: a body of the other side bursts, hurting the living around it and setting
// off the bodies near it one after the other.
#include <algorithm>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"

namespace {

constexpr float kChainReach = 90.f;  // board distance to the bodies set off in turn
constexpr float kBlastReach = 45.f;  // board distance to the living it hurts
constexpr float kChainDelay = 0.1f;  // real time
constexpr int kLastRevivableClass = 33;

// A body the battle tick brings back to its place in the line-up: the player's own fighters, but no
// summons, clones or machines of their skills.
bool isRevivableOwnBody(const Unit& body) {
  return body.homeSide == 1 && !body.isSummoned && !body.isTimed && body.classId <= kLastRevivableClass &&
         body.classId != 31;
}

}  // namespace

bool BattleBoard::isSpentCorpse(Unit* body) {
  // A revived body has left its death behind; its entry goes.
  spentCorpses.erase(std::remove_if(spentCorpses.begin(), spentCorpses.end(),
                                    [](const SpentCorpse& spent) {
                                      const Unit* unit = spent.body.get();
                                      return !unit || unit->isAlive;
                                    }),
                     spentCorpses.end());
  return std::any_of(spentCorpses.begin(), spentCorpses.end(), [body](const SpentCorpse& spent) {
    return spent.body.get() == body && spent.deaths == body->deaths;
  });
}

void BattleBoard::corpseExplosionImpact(Unit* caster, Unit* corpse, int code) {
  if (battleState != kBattleRunning || !caster || !caster->isExistUnit()) return;
  if (!corpse || !corpse->isExistUnit() || isSpentCorpse(corpse)) return;
  const engine::RefPtr<Unit> keepCaster(caster);
  const engine::RefPtr<Unit> keepCorpse(corpse);
  const Vec2 p = corpse->getPosition();

  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    if (unit.get() == corpse || !unit->isExistUnit() || unit->currentSide == caster->currentSide) continue;
    const float distance = boardDistance(unit->getPosition(), p);
    if (!unit->isAlive) {
      if (distance > kChainReach || isSpentCorpse(unit.get())) continue;
      // A body reached again before it went off has its pending explosion replaced.
      Unit* body = unit.get();
      body->stopAllActions();
      body->runAction(engine::Sequence::create({
          engine::DelayTime::create(kChainDelay),
          engine::CallFunc::create([this, keepCaster, body, code] { corpseExplosionImpact(keepCaster.get(), body, code); }),
      }));
    } else if (distance <= kBlastReach) {
      damageProcessUnit(caster, unit.get(), rollHitValue(caster->getAttackDamageValue(code)), code, false);
    }
  }

  drawEffect(20025, p, 3000.f, 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
  if (engine::Sprite* ground = skill_visuals::addFireGround(*this, p)) {
    ground->setOpacity(0);
    ground->setScaleY(0.6f);
    skill_visuals::fadeInStayOut(*this, ground, 0.25f, 3.f, 1.25f);
  }

  // Only bodies that would leave the field anyway are taken off it; in the arena a body goes to the
  // bench, as its wait would end. An own fighter that will rise again stays, its death spent.
  if (DataManager::getInstance()->BattleType == kBattleArena) {
    removeWaitWithArena(corpse);
  } else if (isRevivableOwnBody(*corpse)) {
    spentCorpses.push_back({corpse, corpse->deaths});
  } else {
    removeWaitAndHide(corpse);
  }
}
