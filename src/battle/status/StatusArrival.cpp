// A status arriving on a unit: the gate, immunities, the doubling passive, refresh, the statuses it
// cancels, the icon row and what the status does at once.
#include <utility>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/skills/BattleTime.h"
#include "battle/status/StatusIconRow.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/units/StatusTable.h"

namespace {

// Gives a unit a status in a fixed order: refuse it, settle its duration, refresh it if already
// present, remove what it cancels, append it and apply its immediate effect. A refresh returns
// early, so the switch at the end runs only on a first arrival. The BuffObj carries the countdown,
// while flags, tints and shield points on the unit carry the effect. countdownBuffUnit later
// lowers remainTime and calls removeBuffUnit when it runs out.
constexpr int kFirstUnplacedClass = 92;  // towers and mines take no statuses
constexpr int kDoublingPassive = 73026;
constexpr int kImmuneText = 10023;
constexpr int kCastleMachineClass = 32;
constexpr float kIconPopScale = 1.2f;
constexpr engine::Color3B kPoisonTint{0, 255, 0};
constexpr engine::Color3B kPlagueTint{193, 26, 255};
constexpr engine::Color3B kIceTint{0, 216, 255};
constexpr uint8_t kIceOverlayOpacity = 200;
constexpr uint8_t kHiddenOpacity = 80;

}  // namespace

void BattleBoard::drawBuffUnit(Unit* unit, int type, int seconds) {
  // Timed fighters such as the decoys take no statuses at all, helpful ones included.
  if (!unit || !unit->isExistUnit() || !unit->isAlive || unit->isTimed || unit->classId >= kFirstUnplacedClass) return;
  const StatusInfo* info = statusInfo(type);
  // An immunity of 0 means no passive guards against this status; a type without a table entry
  // passes too.
  if (info && info->immunity != 0 && unit->isPassiveCheck(info->immunity)) {
    showSkillNameSpeech(DataManager::getInstance()->getLocalStringData(kImmuneText),
                        unit->getPosition() + Vec2(0, 50), 12, engine::Color3B::RED);
    return;
  }
  // Doubled before the refresh below, so a 10 second status is compared and stored as 20.
  const int duration = unit->isPassiveCheck(kDoublingPassive) ? seconds * 2 : seconds;

  // The row is laid out for the statuses present at arrival, before any is cancelled.
  const float x0 = -6.f * static_cast<float>(statusicons::presentCount(unit));
  const float y = statusicons::rowY(unit);

  if (BuffObj* present = getBuffObject(unit, type)) {
    // A death call keeps its countdown.
    if (type != kBuffDeathCall && duration > present->remainTime) present->remainTime = duration;
    unit->buffIconsChanged = true;
    return;
  }

  int index = 0;
  // A copy with references, because removeBuffUnit changes the unit's statuses during the walk.
  const std::vector<engine::RefPtr<BuffObj>> walk(unit->buffs.begin(), unit->buffs.end());
  for (BuffObj* entry : walk) {
    if (entry->isRemoved) continue;
    if (statusCancels(type, entry->buffType)) {
      removeBuffUnit(unit, entry);
    } else if (entry->iconSprite) {
      // Survivors are renumbered without gaps. If the middle one of three icons is cancelled, the
      // others take 0 and 1 and the new icon takes 2.
      statusicons::place(entry, x0, y, index);
      ++index;
    }
  }

  auto* status = new BuffObj();
  if (!status->init(type, duration)) {
    // Nothing else holds the object yet, so this gives back the reference from new.
    status->release();
    return;
  }
  unit->buffs.push_back(status);  // the list keeps the reference of new
  Unit::noteSearchChange();
  if (status->iconSprite) {
    unit->addChild(status->iconSprite, statusicons::kFirstDepth + index);
    statusicons::place(status, x0, y, index);
    status->iconSprite->runAction(engine::Sequence::create({
        engine::ScaleTo::create(battletime::scaled(0.05f), kIconPopScale),
        engine::ScaleTo::create(battletime::scaled(0.1f), 1.f),
    }));
  }

  switch (type) {
    case kBuffPoison:
      if (unit->bodySprite) unit->bodySprite->setColor(kPoisonTint);
      break;
    case kBuffPlague:
      if (unit->bodySprite) unit->bodySprite->setColor(kPlagueTint);
      break;
    case kBuffBerserker:
      if (unit->bodySprite) unit->bodySprite->setColor(engine::Color3B::RED);
      break;
    case kBuffSpeedUp:
      unit->isHasted = true;
      break;
    case kBuffDontMov:
      // Stopping comes first; the other way round it would also stop whatever toIdleAction starts
      // on the unit.
      unit->stopAllActions();
      toIdleAction(unit);
      unit->decisionState = 1;
      break;
    case kBuffProtect:
      if (engine::ParticleSystem* burst = makeBudgetParticle("particle/protectBreak.plist")) {
        burst->setPosition(unit->getPosition());
        addChild(burst, static_cast<int>(3001.f - unit->getPositionY()));
        playEffectSound(formatName("sound/se_hitEffect%d.wav", engine::Random::intInRange(0, 2) + 1));
        burst->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([this, burst] { stopParticle(burst); }),
        }));
      }
      // Outside the particle check, so the shield is granted even when the burst is refused. With
      // maxHp 1000 it is 500, and a refresh does not refill it.
      unit->shieldPoints = 0.5 * unit->maxHp;
      drawBuffEffect(unit, kBuffProtect);
      break;
    case kBuffIcing:
      unit->stopAllActions();
      if (unit->bodySprite) {
        // The body sprite runs its own actions, which stopping those of the unit does not end.
        unit->bodySprite->stopAllActions();
        unit->bodySprite->setColor(kIceTint);
      }
      if (unit->iceSprite) {
        unit->iceSprite->stopAllActions();
        unit->iceSprite->runAction(engine::FadeTo::create(0.4f, kIceOverlayOpacity));
      }
      unit->controlState = 1;
      unit->canAct = false;
      // The unit may have been halted in mid-move, so its depth is taken again from where it now
      // stands: y 400 gives 2600.
      unit->setLocalZOrder(static_cast<int>(3000.f - unit->getPositionY()));
      break;
    case kBuffTransform: {
      unit->isTransformed = true;
      // The companion is cleared before the old form is reset, so the reset does not find itself
      // still attached; the local reference keeps it alive meanwhile.
      if (engine::RefPtr<Unit> old = std::exchange(unit->companion, nullptr)) old->resetThisUnit();
      auto* form = new Unit();
      // The form copies the unit's side, id, place and level, and is not added to the board here.
      if (form->init(kCastleMachineClass, unit->currentSide, unit->unitId, unit->getPosition(), unit->level, false)) {
        unit->companion = form;
      }
      // Gives back the reference from new: a successful form lives on through companion, a failed
      // one is freed.
      form->release();
      toIdleAction(unit);
      break;
    }
    case kBuffInvisible:
      drawEffect(20001, unit->getPosition() + Vec2(0, 24), static_cast<float>(unit->getLocalZOrder() + 1), 1, 1.f, 1.f,
                 1.f, engine::Color3B::WHITE);
      unit->isHidden = true;
      if (unit->bodySprite) unit->bodySprite->setOpacity(kHiddenOpacity);
      break;
    case kBuffParalysis:
      drawBuffEffect(unit, 20013);
      unit->canAct = false;
      unit->controlState = 3;
      unit->stopAllActions();
      if (unit->bodySprite) unit->bodySprite->stopAllActions();
      break;
    case kBuffCharm:
      // Swaps sides 1 and 2. A second charm during the first takes the refresh path, so it does
      // not swap the unit back.
      unit->currentSide = 3 - unit->currentSide;
      Unit::noteSearchChange();  // the target grid files units by side
      playEffectSound("sound/se_defeat.mp3");
      break;
    case kBuffDeathCall:
      // The label is made once and reused. It is filled here so the count shows at once, not only
      // after the first battle second.
      if (!unit->deathCallLabel) unit->addDeathcallLabel();
      if (unit->deathCallLabel) {
        unit->deathCallLabel->setVisible(true);
        unit->deathCallLabel->setString(formatName("%d", status->remainTime));
      }
      break;
    default:
      break;
  }
  unit->buffIconsChanged = true;
}
