// Ending statuses: one status, every status of a type, or all of them, and the thaw. An ended status
// is marked removed at once and waits in buffsToRemove until the next frame update drops it; a
// status already ended is never ended again, so nothing is undone twice.
#include <utility>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/status/StatusIconRow.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "model/units/StatusTable.h"

namespace {

// The same value drawBuffEffect gives the shock sprite.
constexpr uint8_t kShownStatusEffectOpacity = 130;

void removeStatusEffectSprite(Unit* unit) {
  if (!unit->statusEffectSprite) return;
  unit->statusEffectSprite->removeFromParent();
  unit->statusEffectSprite = nullptr;
}

}  // namespace

// Marks the status ended first and undoes its effects second. The switch can therefore ask
// getBuffObject about other statuses without finding this one, and a second call for the same
// status returns at the guard.
void BattleBoard::removeBuffUnit(Unit* unit, BuffObj* status) {
  if (!unit || !unit->isExistUnit() || !status || status->isRemoved) return;
  unit->buffIconsChanged = true;
  if (status->iconSprite) {
    status->iconSprite->removeFromParent();
    status->iconSprite = nullptr;
  }
  status->isRemoved = true;
  // This extra reference belongs to the waiting entry and needs a matching release once that entry
  // is dropped.
  status->retain();
  // presentCount subtracts the size of this list from the size of buffs, so a status must be
  // pushed here only once or the icon row is laid out for too few.
  unit->buffsToRemove.push_back(status);

  bool freed = false;
  switch (status->buffType) {
    case kBuffPoison:
    case kBuffPlague:
    case kBuffBerserker:
      unit->setOriginalColor();
      break;
    case kBuffSpeedUp:
      unit->isHasted = false;
      break;
    case kBuffProtect:
      removeStatusEffectSprite(unit);
      unit->shieldPoints = 0;
      break;
    case kBuffIcing:
      removeIce(unit);
      // Ice and paralysis both hold a unit. If a unit has both, ending one leaves controlState and
      // canAct alone, and the unit is freed when the other ends.
      freed = getBuffObject(unit, kBuffParalysis) == nullptr;
      break;
    case kBuffParalysis:
      removeStatusEffectSprite(unit);
      freed = getBuffObject(unit, kBuffIcing) == nullptr;
      break;
    case kBuffTransform:
      // The exchange clears companion before resetThisUnit runs, while form keeps the other unit
      // alive for the call.
      if (engine::RefPtr<Unit> form = std::exchange(unit->companion, nullptr)) form->resetThisUnit();
      unit->isTransformed = false;
      break;
    case kBuffInvisible:
      drawEffect(20001, unit->getPosition() + Vec2(0, 24), static_cast<float>(unit->getLocalZOrder() + 1), 1, 1.f, 1.f,
                 1.f, engine::Color3B::WHITE);
      playEffectSound("sound/se_smoke.wav");
      unit->isHidden = false;
      for (engine::Sprite* part : {unit->bodySprite, unit->shadowSprite, unit->hpBarSprite, unit->hpBarBackSprite}) {
        if (part) part->setOpacity(255);
      }
      if (unit->statusEffectSprite) unit->statusEffectSprite->setOpacity(kShownStatusEffectOpacity);
      break;
    case kBuffCharm:
      unit->currentSide = unit->homeSide;
      Unit::noteSearchChange();  // the target grid files units by side
      break;
    case kBuffDeathCall:
      unit->removeDeathcallLabel();
      break;
    default:
      break;
  }

  // The state is reset for a dead unit too, but only a living one has its actions stopped and goes
  // back to idle.
  if (freed) {
    unit->controlState = 0;
    unit->canAct = true;
    unit->decisionState = 1;
    if (unit->isAlive) {
      unit->stopAllActions();
      toIdleAction(unit);
    }
  }
}

// Moves the icons that stay while it looks for the status to end, so the row closes up at once.
// With 4 present, x0 is -6 x (4 - 2) = -12 and the three icons left stand at -12, 0 and 12.
// Entries without an icon take no place in the row.
void BattleBoard::removeBuffUnit(Unit* unit, int type) {
  if (!unit || !unit->isExistUnit()) return;
  const int present = statusicons::presentCount(unit);
  const float x0 = present < 2 ? 0.f : -6.f * static_cast<float>(present - 2);
  const float y = statusicons::rowY(unit);

  // A refresh never makes a second status of a type, so at most one entry matches.
  engine::RefPtr<BuffObj> found;
  int index = 0;
  for (BuffObj* entry : unit->buffs) {
    if (entry->isRemoved) continue;
    if (entry->buffType == type) {
      found = entry;
    } else if (entry->iconSprite) {
      statusicons::place(entry, x0, y, index);
      ++index;
    }
  }
  if (found) removeBuffUnit(unit, found.get());
}

// Walks a copy that holds references, so the loop does not depend on buffs staying unchanged. The
// effect sprite and the colour are then reset whichever statuses were present.
void BattleBoard::removeAllBuffUnit(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  const std::vector<engine::RefPtr<BuffObj>> walk(unit->buffs.begin(), unit->buffs.end());
  for (BuffObj* entry : walk) removeBuffUnit(unit, entry);  // skips the ones already ended
  removeStatusEffectSprite(unit);
  if (unit->isAlive) unit->setOriginalColor();
}

// The ice sprite is faded out but stays attached, and iceSprite keeps pointing at it. The snow
// burst is optional: when no particle is to be had, the state changes below still happen.
void BattleBoard::removeIce(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  if (unit->iceSprite) {
    unit->iceSprite->stopAllActions();
    unit->iceSprite->runAction(engine::FadeOut::create(0.5f));
  }
  if (engine::ParticleSystem* snow = makeBudgetParticle("particle/snowBallBombEff.plist")) {
    snow->setPosition(unit->getPosition());
    // Depth falls as y rises, so a burst at y 300 gets 9700 and is drawn over one at y 1700 with
    // 8300.
    addChild(snow, static_cast<int>(10000.f - unit->getPositionY()));
    snow->runAction(engine::Sequence::create({
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create([this, snow] { stopParticle(snow); }),
    }));
  }
  unit->setOriginalColor();
  unit->actionState = 0;
  unit->decisionState = 1;
  playEffectSound("sound/se_snow.wav");
}
