// One global-skill button: its look, its cooldown by owners and battle speed, and the two-tap cast
// (the first tap explains, the second casts). The arena opponent's buttons have no look and cast
// from the cooldown update as soon as a skill is ready and paid.
#include "scene/skills/GlobalSkillIcon.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ClippingNode.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "scene/BattleScene.h"

using engine::Vec2;
using screen_text::Shadow;

namespace {

// Carries one skill from charging to casting. updateSkillCooltime advances the progress and sets
// ready, affordable and castable, and useSkillCallback relies on those flags, so a tap acts on the
// state of the last update. A player's cast also needs armed, set by the first tap and cleared
// through the scene for the whole bar; the opponent's update arms and casts in one go.
// addGlobalSkillIcon must run first, since without a record both methods return at once.
constexpr int kPlayerSide = 1;
constexpr int kTextNotReady = 10015;
constexpr int kTextNoEther = 10014;
constexpr int kGoalEtherSpent = 8;
constexpr int kGoalGlobalSkillCast = 25;
// Progress units gained per second at the base rate, and by the number of owners (index n, 5 or more
// at the last entry).
constexpr float kBaseRate = 100.f;
constexpr float kRateByOwners[] = {100.f, 100.f, 125.f, 150.f, 175.f, 200.f};
constexpr float kMaskLowY = -160.f;
constexpr float kMaskTravel = 72.f;
const engine::Color3B kUnaffordableTint(102, 76, 88);
const engine::Color3B kEtherColour(244, 122, 228);

float rateFor(const SkillInfo& record, int owners) {
  if (!record.isGlobalSkill()) return kBaseRate;
  return kRateByOwners[std::clamp(owners, 0, 5)];
}

// Each call builds a new action because one action can drive only one node at a time, and the
// button and its grey picture pulse together. It never ends by itself; hiding the explanation
// stops it.
engine::Action* pulse() {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.f)}));
}

}  // namespace

GlobalSkillIcon::~GlobalSkillIcon() {
  // The screen deletes the record before it lets the icon go; an icon outside its lists keeps it.
  delete skillRecord;
}

bool GlobalSkillIcon::init() { return Layer::init(); }

void GlobalSkillIcon::addGlobalSkillIcon(int side, int slot) {
  // Slots come in counted from 1 and are stored from 0. A slot out of range leaves the icon as it
  // was.
  if (slot < 1 || slot > static_cast<int>(SkillInfo::globalSkillIds.size())) return;
  skillSlot = slot - 1;
  skillSide = side;
  delete skillRecord;
  skillRecord = new SkillInfo(SkillInfo::globalSkillIds[skillSlot]);
  skillRecord->cooldownProgress = 0;
  if (DataManager::getInstance()->BattleType == kBattleArena) {
    // Arena battles halve the cooldown for both sides and start it from zero, so a need of 3000
    // becomes 1500. The saved progress is used only for the player outside the arena.
    skillRecord->cooldownNeeded /= 2;
    skillRecord->baseCooldown /= 2;
  } else if (side == kPlayerSide) {
    skillRecord->cooldownProgress = static_cast<float>(UserData::getInstance()->globalSkillCastTime[skillSlot]);
  }
  // The opponent's icon ends here with a record but no nodes, so code shared by both sides must
  // allow for null buttons, labels and pictures.
  if (side != kPlayerSide) return;

  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleScene.plist");
  const std::string picture = formatName("globalSkill_%02d.png", slot);
  auto* normal = engine::Sprite::createWithSpriteFrameName(picture);
  auto* selected = engine::Sprite::createWithSpriteFrameName(picture);
  if (normal && selected) {
    selected->setPosition(0, -2);
    skillButton = engine::MenuItemSprite::create(normal, selected, [this](engine::Ref* sender) { useSkillCallback(sender); });
  }
  if (skillButton) {
    skillButton->setPosition(0, 0);
    if (engine::Menu* menu = engine::Menu::create(skillButton, nullptr)) {
      menu->setPosition(0, 0);
      addChild(menu, 2);
    }
  }
  cooldownLabel = screen_text::makeLabel("", screen_text::kTextFont, 14, engine::Color3B::WHITE, Shadow::Hard);
  if (cooldownLabel) {
    cooldownLabel->setPosition(0, -32);
    addChild(cooldownLabel, 5);
  }
  costLabel = screen_text::makeLabel(formatName("Ether %d", skillRecord->etherCost), screen_text::kTextFont, 12,
                                     kEtherColour, Shadow::Hard);
  if (costLabel) {
    costLabel->setPosition(0, -32);
    costLabel->setVisible(false);
    addChild(costLabel, 5);
  }
  cooldownMask = engine::Sprite::createWithSpriteFrameName("blackBG.png");
  if (cooldownMask) {
    cooldownMask->setAnchorPoint(Vec2(0.5f, 0));
    cooldownMask->setPosition(0, kMaskLowY);
  }
  cooldownClip = engine::ClippingNode::create(cooldownMask);
  if (cooldownClip) {
    // Inverted clipping draws the grey picture only where the mask does not cover it. As the mask
    // rises, the grey gives way to the coloured button below.
    cooldownClip->setInverted(true);
    cooldownClip->setAlphaThreshold(0.5f);
    addChild(cooldownClip, 4);
    greyIcon = engine::Sprite::createWithSpriteFrameName(formatName("globalSkill_%02d_g.png", slot));
    if (greyIcon) cooldownClip->addChild(greyIcon, 1);
  }
  readyGlow = engine::Sprite::createWithSpriteFrameName("rewardEff.png");
  if (readyGlow) {
    readyGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    readyGlow->setOpacity(180);
    readyGlow->setScale(0.8f);
    readyGlow->setAnimatedOnlyWhenSeen(true);
    readyGlow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, -10.f)));
    readyGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 80), engine::FadeTo::create(0.5f, 180)})));
    readyGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.6f, 0.75f), engine::ScaleTo::create(0.6f, 0.55f)})));
    readyGlow->setVisible(false);
    addChild(readyGlow, 5);
  }
}

void GlobalSkillIcon::updateSkillCooltime(float dt) {
  if (!skillRecord || !owned || !hostScene || !hostScene->board) return;
  BattleBoard& board = *hostScene->board;
  SkillInfo& record = *skillRecord;
  const int owners = board.globalSkills.globalSkillOwnerCount[skillSide - 1][skillSlot];
  float speed = DataManager::getInstance()->battleSpeed;
  // Written as a negated comparison so that zero, negative and NaN speeds all fall back to 1
  // before the division.
  if (!(speed > 0)) speed = 1.f;
  // With three owners, a step of 0.1 and battle speed 2, the gain is 150 * 0.1 / 2 = 7.5 units.
  record.cooldownProgress += rateFor(record, owners) * dt / speed;
  ready = record.cooldownProgress >= record.cooldownNeeded;
  // Capping the progress keeps the mask from rising past its full height and the remaining time
  // from going below zero.
  if (ready) record.cooldownProgress = record.cooldownNeeded;

  // The player can use no more than the base capacity: a pool of 120 with a capacity of 100 counts
  // as 100, so a skill costing 110 stays unaffordable. The opponent's pool has no such cap.
  const int usable = skillSide == kPlayerSide
                         ? std::min(board.ether.etherPool, UserData::getInstance()->baseEtherCapacity)
                         : board.ether.enemyEtherPool;
  affordable = usable >= record.etherCost;
  castable = ready && affordable;

  if (skillSide != kPlayerSide) {
    if (castable) {
      // The opponent has no first tap, so the icon is armed here just to pass the check in
      // useSkillCallback.
      armed = true;
      useSkillCallback(nullptr);
    }
    return;
  }
  if (readyGlow) readyGlow->setVisible(castable);
  if (skillButton) skillButton->setColor(affordable ? engine::Color3B::WHITE : kUnaffordableTint);
  if (costLabel) costLabel->setVisible(ready && !affordable);
  // A skill that needs no cooldown shows as full rather than dividing by zero.
  const float share = record.cooldownNeeded > 0 ? record.cooldownProgress / record.cooldownNeeded : 1.f;
  // The mask's bottom edge goes from -160 when empty to -88 when full; at half progress it is at
  // -124.
  if (cooldownMask) cooldownMask->setPosition(0, share * kMaskTravel + kMaskLowY);
  if (cooldownLabel) {
    // Whole seconds only: 250 units left show as 2 sec, and anything under 100 shows no text.
    const int seconds = static_cast<int>((record.cooldownNeeded - record.cooldownProgress) / 100.f);
    cooldownLabel->setString(seconds >= 1 ? formatName("%d sec", seconds) : std::string());
  }
}

void GlobalSkillIcon::useSkillCallback(engine::Ref*) {
  if (!hostScene || !hostScene->board || !skillRecord) return;
  BattleBoard& board = *hostScene->board;
  DataManager& data = *DataManager::getInstance();
  if (board.battleState != kBattleRunning || data.gamePaused) return;
  const bool player = skillSide == kPlayerSide;
  const int skillId = skillRecord->skillId;

  // An unready or unaffordable skill still goes on to the arming step after its warning, so the
  // player can read its explanation at any time.
  if (player) {
    if (!ready) {
      hostScene->showGlobalWarningMessage(data.getLocalStringData(kTextNotReady));
    } else if (!affordable) {
      hostScene->showGlobalWarningMessage(data.getLocalStringData(kTextNoEther));
    }
    if (!armed) {
      // Hiding first disarms the other buttons and stops their pulse, so only one skill is armed
      // at a time. It clears this icon too, which is why armed is set after it.
      hostScene->showGlobalSkillExp(false, "", "");
      armed = true;
      hostScene->showGlobalSkillExp(true, Unit::getSkillName(skillId), Unit::getSkillExplain(skillId));
      if (skillButton) skillButton->runAction(pulse());
      if (greyIcon) greyIcon->runAction(pulse());
      return;
    }
  }
  // An armed skill that is not castable stops here and stays armed, so a later tap can cast it
  // without explaining it again.
  if (!armed || !castable) return;

  const int cost = skillRecord->etherCost;
  if (player) {
    // This clears armed on the player's icons, so the next cast starts again with an explaining
    // tap.
    hostScene->showGlobalSkillExp(false, "", "");
    board.ether.etherPool -= cost;
    hostScene->updateQuestGoalValue(kGoalEtherSpent, cost);
    hostScene->updateQuestGoalValue(kGoalGlobalSkillCast, 1);
  } else {
    armed = false;
    board.ether.enemyEtherPool -= cost;
  }
  skillRecord->cooldownProgress = 0;
  // Cleared at once rather than at the next update, so a second call in between cannot cast or pay
  // again.
  ready = castable = false;
  board.toGlobalSkillAction(skillSide, skillId);
  // Picks the effect by the slot counted from 0, so the order of globalSkillIds must match these
  // cases; slots above 6 get the meteor.
  switch (skillSlot) {
    case 0:
      board.addJoinZeppelin(skillSide, 0, 10);
      break;
    case 1:
    case 2:
    case 3:
      // The owner is looked up at the moment of the cast because the card appears at its position.
      // Without one the card is left out, though the cost is already paid.
      if (Unit* owner = board.getHaveGlobalSkillUnit(skillSide, skillId)) {
        board.showSummonCardEffect(skillSide, skillId, owner->getPosition());
      }
      break;
    case 4:
      board.miracleSkillImpact(skillSide);
      break;
    case 5:
      board.drawEarthquake(skillSide);
      break;
    case 6:
      board.drawProminences(skillSide);
      break;
    default:
      board.drawMeteor(skillSide);
      break;
  }
}
