// Leaving the field, the arena bench, revival and discharge.
#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "model/data/DataManager.h"

using namespace combat;

namespace {

constexpr float kFadeSeconds = 1.f;
constexpr uint8_t kShadowOpacity = 180;
constexpr const char* kReviveSound = "sound/se_recovery2.wav";

void hide(engine::Node* node) {
  if (node) node->setOpacity(0);
}

}  // namespace

// Tests the kind of unit and its place on the board, not whether it is dead: a living unit passes
// too, so resurrectionUnit checks isAlive itself. The pointer is read without a null test, which
// the callers make first.
bool BattleBoard::isRevivableKind(const Unit* unit) {
  const int c = unit->classId;
  return c >= 1 && c <= 1000 && c != kBattleMachineClass && c != kSkeletonClassA && c != kSkeletonClassB &&
         unit->isOnBoard && unit->unitId >= 0 && !unit->isTimed && !unit->isSummoned && c <= kLastRevivableClass;
}

void BattleBoard::removeWaitAndHide(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  // A body that revival can bring back never leaves for good: it revives or goes to the arena bench
  // when its wait is over, so that the player's units are neither lost nor freed while shown.
  if (isRevivableKind(unit)) return;
  unit->isAlive = false;
  removeAllBuffUnit(unit);
  // Only the body fades, over one second; the shadow and both bar sprites vanish at once.
  if (unit->bodySprite) unit->bodySprite->runAction(engine::FadeOut::create(kFadeSeconds));
  hide(unit->shadowSprite);
  hide(unit->hpBarSprite);
  hide(unit->hpBarBackSprite);
  unit->isOnBoard = false;
  fallenUnits.pushBack(unit);
}

void BattleBoard::removeWaitWithArena(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  // Timed and summoned units fail isRevivableKind, so removeWaitAndHide does not return early for
  // them and really takes them off.
  if (unit->isTimed || unit->isSummoned) {
    removeWaitAndHide(unit);
    return;
  }
  resurrectionUnit(unit, false);
  unit->setUnitBattleStat(false);
  unit->updateHpBar();
  unit->isJoined = false;
  unit->setPosition(0, kBenchY);
}

// Refuses a null, unrevivable or living unit before changing anything. Since isAlive is set here,
// a second call on the same unit returns false and does not refill its hp.
bool BattleBoard::resurrectionUnit(Unit* unit, bool particle) {
  if (!unit || !isRevivableKind(unit) || unit->isAlive) return false;
  if (particle) drawHealingParticle(unit->getPosition(), true);
  unit->deathHandled = false;
  unit->justRevived = true;
  unit->isAlive = true;
  // Refilled before updateHpBar, so that the refresh works from the full value.
  unit->hp = unit->maxHp;
  unit->updateHpBar();
  removeAllBuffUnit(unit);
  unit->canAct = true;
  if (unit->hpBarSprite) unit->hpBarSprite->setOpacity(255);
  if (unit->hpBarBackSprite) unit->hpBarBackSprite->setOpacity(255);
  if (unit->bodySprite) unit->bodySprite->setPosition(0, 24);
  if (unit->shadowSprite) unit->shadowSprite->setOpacity(kShadowOpacity);
  toIdleAction(unit);
  unit->setOriginalColor();
  // The player's skill icons reload in every battle type, the enemy's only in the arena. Without a
  // scene the revival still succeeds.
  if (battleScene) {
    if (unit->currentSide == kPlayerSide) {
      battleScene->reloadGlobalSkillIconList();
    } else if (unit->currentSide == kEnemySide && DataManager::getInstance()->BattleType == kBattleArena) {
      battleScene->reloadGlobalSkillIconList_enemy();
    }
  }
  return true;
}

void BattleBoard::resurrectionImpact(Unit* caster) {
  if (battleState != kBattleRunning || !caster || !caster->isExistUnit()) return;
  Unit* target = caster->target.get();
  if (!target || !target->isExistUnit()) return;
  // The count, like the sound at the end, belongs to the cast: it goes up even when the target is
  // alive and nobody is revived.
  if (caster->currentSide == kPlayerSide) caster->resurrections += 1;
  if (target != caster && target->currentSide == caster->currentSide && !target->isAlive) {
    resurrectionUnit(target, true);
  }
  playEffectSound(kReviveSound);
}

// Unlike removeWaitAndHide this also takes revivable units, and it hides the body at once instead
// of fading it.
void BattleBoard::dischargeUnit(Unit* unit) {
  if (!unit) return;
  unit->isAlive = false;
  removeAllBuffUnit(unit);
  unit->isJoined = false;
  unit->isOnBoard = false;
  hide(unit->bodySprite);
  hide(unit->shadowSprite);
  hide(unit->hpBarSprite);
  hide(unit->hpBarBackSprite);
  // A unit may already have fallen, and it must not be listed twice.
  if (!fallenUnits.contains(unit)) fallenUnits.pushBack(unit);
}
