// What the detail panel shows of its unit: filling the panel for a unit, the stat block, the
// condition, the per-frame experience and button refresh, and the amounts of the three actions.
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

using engine::Color3B;

namespace {

// Fills the detail panel from a unit and keeps it current. A list row or an arena opponent comes
// in through its own method, which sets detailIndex, detailRow and readOnly, then shares
// updateUnitStatusFromUnit and finally sets the look of the action buttons. The shared part stores
// the unit in detailUnit, which the later refreshes read and without which they do nothing. A null
// detailRow marks a unit without a list row, so the refreshes skip its level-up cost and button.
constexpr const char* kWeaponPictures[] = {"weaponType_sword.png", "weaponType_staff.png", "weaponType_bow.png",
                                           "weaponType_bomb.png"};
// ln 50000: a defence of 50000 shows 50 %.
constexpr double kDefenceLogScale = 10.819778284410283;
// Reached at a defence of about 33 million; without it the largest int would show 99 %.
constexpr int kDefenceCap = 80;
constexpr int kConditionStates = 5;
constexpr int kTiredText = 10137;
constexpr int kConditionText = 10134;
const Color3B kTiredColour(255, 100, 0);
const Color3B kFitColour(36, 255, 0);
const Color3B kDeadFace(50, 50, 50);
constexpr float kGaugeStep = 0.001f;
constexpr float kGaugeSnap = 0.01f;

void showFrame(engine::Sprite* sprite, const std::string& frame) {
  if (!sprite) return;
  // A name missing from the cache leaves the sprite with the picture it had.
  if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
    sprite->setSpriteFrame(found);
  }
}

void setText(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

std::string number(double value) { return DataManager::convertNumber(value); }

// experience / maximum experience, 0 for a maximum of 0.
float expRatio(const Unit& unit) {
  return unit.maxExp > 0 ? static_cast<float>(unit.exp / unit.maxExp) : 0.f;
}

}  // namespace

int UnitDetailLayer::defencePercent(int defence) {
  // The logarithm has no usable value for zero or less.
  if (defence < 1) return 0;
  // Cut, not rounded: a defence of 1000 gives 6.908 / 10.820 * 50 = 31.9 and shows 31.
  const double percent = std::trunc(std::log(static_cast<double>(defence)) / kDefenceLogScale * 0.5 * 100.0);
  if (percent < 0) return 0;
  return percent >= kDefenceCap ? kDefenceCap : static_cast<int>(percent);
}

// The row is stored before the panel is filled, because updateLevelUpcost and updateUnitExp take
// the cost from it.
void UnitDetailLayer::updateUnitStatus(TapMenuObj* row) {
  if (!row || !row->rowUnit) return;
  detailIndex = row->rowIndex;
  detailRow = row;
  readOnly = false;
  updateUnitStatusFromUnit(row->rowUnit);
  engine::MenuItemSprite* buttons[3] = {rebirthButton, dischargeButton, levelUpButton};
  // Lights all three buttons; the next updateUnitExp dims level-up again if the gold is short or
  // the unit is dead.
  for (int i = 0; i < 3; ++i) rows::setActionLook(buttons[i], actionIcons[i], actionCaptions[i], true);
  if (rebirthAmountLabel) rebirthAmountLabel->setColor(Color3B(0, 191, 255));
  if (dischargeAmountLabel) dischargeAmountLabel->setColor(Color3B(255, 100, 0));
  if (levelUpCostLabel) levelUpCostLabel->setColor(Color3B(251, 209, 0));
}

void UnitDetailLayer::updateUnitStatusArena(Unit* unit, int index) {
  if (!unit) return;
  detailIndex = index;
  // Without a row, updateUnitExp returns before its button part and cannot light the level-up
  // button again.
  detailRow = nullptr;
  // downTapCallback ignores presses on a read-only panel, so the flag is lifted while the skill
  // page is opened and set again before the unit is filled in.
  readOnly = false;
  downTapCallback(skillTabButton);
  readOnly = true;
  updateUnitStatusFromUnit(unit);
  engine::MenuItemSprite* buttons[3] = {rebirthButton, dischargeButton, levelUpButton};
  for (int i = 0; i < 3; ++i) rows::setActionLook(buttons[i], actionIcons[i], actionCaptions[i], false);
  if (rebirthAmountLabel) rebirthAmountLabel->setColor(Color3B(26, 99, 123));
  if (dischargeAmountLabel) dischargeAmountLabel->setColor(Color3B(99, 52, 21));
  if (levelUpCostLabel) levelUpCostLabel->setColor(Color3B(120, 83, 47));
}

void UnitDetailLayer::updateUnitStatusFromUnit(Unit* unit) {
  if (skillInfoBox) skillInfoBox->setPositionY(-2000);
  if (!unit) return;
  auto* frames = engine::SpriteFrameCache::getInstance();
  // The sheets are loaded before the face, grade and weapon frames are looked up by name.
  frames->addSpriteFramesWithFile("ui/unitFace.plist");
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  for (engine::Sprite* slot : equipSlotSprites) {
    if (slot) slot->setVisible(false);
  }
  // An item taken off the unit shown so far goes back to it, not to the next one.
  if (detailUnit.get() != unit) returnMovingItem();
  // Held while shown: an arena opponent's list may be rebuilt under the panel.
  detailUnit = unit;
  registItemImageFromUnit(unit);
  // Starts the gauge at the new unit's own ratio, so it does not creep up from the previous
  // unit's.
  expGaugeValue = expRatio(*unit);

  char face[64];
  std::snprintf(face, sizeof face, "faceX2_%s.png", unit->unitKey.c_str());
  showFrame(unitFaceSprite, face);
  showFrame(gradeSprite, Unit::getRankImageName(unit->grade));
  updateUnitCondiiton();

  if (unitPreviewSprite) {
    unitPreviewSprite->stopAllActions();
    // A temporary unit of the same class, built just for its idle animation. The running action
    // holds that animation, so the unit can be released straight away, and it is released as well
    // when init fails.
    auto* preview = new Unit();
    if (preview->init(unit->classId, 1, 1, engine::Vec2(0, 0), 1, true)) {
      if (engine::Animation* idle = preview->idleAnimations[1].get()) {
        unitPreviewSprite->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
      }
    }
    preview->release();
  }

  // The pages get the unit before updateUnitStat tells them that its stats changed.
  for (DetailPage* page : pages) {
    if (page) page->showUnit(unit);
  }
  setText(unitNameLabel, unit->customName);
  setText(classNameLabel, Unit::getUnitInfoName(unit->classId));
  // A kind outside 0 to 3 falls back to the first picture, which keeps the index inside the array.
  const int kind = unit->attackKind >= 0 && unit->attackKind <= 3 ? unit->attackKind : 0;
  showFrame(weaponTypeSprite, kWeaponPictures[kind]);

  updateSkillRatio();
  // Comes before updateUnitStat, so the labels show the values this call leaves in the unit.
  unit->setUnitBattleStat(true);
  updateUnitStat();
  updateUnitExp();
}

void UnitDetailLayer::updateUnitStat() {
  Unit* unit = detailUnit.get();
  if (!unit) return;
  const bool reborn = unit->rebirthCount >= 1;
  if (rebirthCountLabel) {
    rebirthCountLabel->setVisible(reborn);
    if (reborn) rebirthCountLabel->setString(number(unit->rebirthCount));
  }
  if (rebirthStar) rebirthStar->setVisible(reborn);
  // Class ids count from 1 and the levels from 0, so class 3 reads entry 2; an id without an entry
  // shows level 0.
  const int classIndex = unit->classId - 1;
  const bool known = classIndex >= 0 && classIndex < static_cast<int>(unit->classLevels.size());
  setText(classLevelLabel, number(known ? unit->classLevels[static_cast<size_t>(classIndex)] : 0));
  setText(unitLevelLabel, number(unit->level));
  setText(expLabel, number(unit->exp) + "/" + number(unit->maxExp));
  setText(attackLabel, number(unit->attack));
  // Shows the maximum alone until updateUnitExp replaces it with current and maximum.
  setText(hpLabel, number(unit->maxHp));
  setText(criticalLabel, number(unit->critical));
  setText(speedLabel, number(unit->baseSpeed));
  for (size_t i = 0; i < defenceLabels.size(); ++i) {
    char percent[16];
    std::snprintf(percent, sizeof percent, "(%d%%)", defencePercent(unit->defence[i]));
    setText(defenceLabels[i], number(unit->defence[i]) + percent);
  }
  for (size_t i = 0; i < passiveLabels.size(); ++i) {
    // A missing passive clears its label, or the name from the previous unit would stay.
    setText(passiveLabels[i], unit->passiveSkills.size() > i ? Unit::getPassiveName(unit->passiveSkills[i]) : "");
  }
  updateLevelUpcost();
  for (DetailPage* page : pages) {
    if (page) page->unitStatsChanged();
  }
}

void UnitDetailLayer::updateUnitCondiiton() {
  Unit* unit = detailUnit.get();
  if (!unit) return;
  const int state = unit->conditionState;
  // A state outside 0 to 4 leaves the running animation alone, as it has no entry in
  // conditionAnimations.
  if (conditionSprite && state >= 0 && state < kConditionStates) {
    conditionSprite->stopAllActions();
    if (engine::Animation* animation = unit->conditionAnimations[static_cast<size_t>(state)].get()) {
      conditionSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
  }
  if (!conditionLabel) return;
  if (state > 2) {
    char percent[16];
    // State 3 shows 20 %, anything higher 50 %.
    std::snprintf(percent, sizeof percent, " %d%%", state == 3 ? 20 : 50);
    conditionLabel->setString(rows::text(kTiredText) + percent);
    conditionLabel->setColor(kTiredColour);
  } else {
    // The texts of states 0 to 2 follow one another, so state 2 reads 10136; a negative state is
    // shown as 0.
    conditionLabel->setString(rows::text(kConditionText + (state < 0 ? 0 : state)));
    conditionLabel->setColor(kFitColour);
  }
}

void UnitDetailLayer::updateUnitExp() {
  Unit* unit = detailUnit.get();
  if (!unit) return;
  if (unit->pendingLevelUps > 0) showEffectParticle(unitFaceSprite ? unitFaceSprite->getPosition() : engine::Vec2());
  const float ratio = expRatio(*unit);
  // The gauge climbs by 0.001 a call and jumps when it is nearly there or the ratio has dropped.
  // From 0.2 towards 0.5 it takes about 290 calls, then snaps to 0.5; after a level-up empties the
  // experience it falls back at once and does not run backwards.
  if (ratio < expGaugeValue || std::fabs(expGaugeValue - ratio) < kGaugeSnap) {
    expGaugeValue = ratio;
  } else {
    expGaugeValue += kGaugeStep;
  }
  if (deadOverlay) deadOverlay->setVisible(!unit->isAlive);
  if (unitFaceSprite) unitFaceSprite->setColor(unit->isAlive ? Color3B::WHITE : kDeadFace);
  setText(hpLabel, number(unit->hp) + "/" + number(unit->maxHp));
  setText(expLabel, number(unit->exp) + "/" + number(unit->maxExp));
  if (expGauge) expGauge->setScaleX(expGaugeValue);
  if (!detailRow) return;
  // Worked out on each call because gold and life can change while the panel is open; gold equal
  // to the cost is enough.
  const bool usable = userData->getGold() >= detailRow->levelUpCost && unit->isAlive;
  rows::setActionLook(levelUpButton, actionIcons[2], actionCaptions[2], usable);
  if (levelUpCostLabel) levelUpCostLabel->setColor(usable ? Color3B(251, 209, 0) : Color3B(120, 83, 47));
}

void UnitDetailLayer::updateLevelUpcost() {
  // The cost comes from the row and the two amounts below from the unit, so an arena unit
  // refreshes the amounts alone.
  if (detailRow && levelUpCostLabel) levelUpCostLabel->setString("-" + number(detailRow->levelUpCost));
  Unit* unit = detailUnit.get();
  if (!unit) return;
  // Both exchange values are processed before they are printed; the rebirth and discharge
  // questions later read the same fields.
  unit->processExchangeOrbValue();
  unit->processExchangeCrystalValue();
  setText(rebirthAmountLabel, "+" + number(unit->crystalValue));
  setText(dischargeAmountLabel, "+" + number(unit->orbValue));
}
