// What a unit shows besides its animations: boss scale, tint, hit point bar and death-call count.
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"

namespace {

constexpr int kLastTintedClass = 32;  // player classes and the two machines fighting for the enemy
constexpr int kEnemySide = 2;
constexpr engine::Color3B kEnemyTint{255, 156, 0};
constexpr int kTowerClass = 92;
constexpr float kBigBossShadow = 6.f;
constexpr float kBossShadow = 2.f;

bool hasBigShadow(int classId) { return classId == 87 || classId == 88 || classId == 90; }

}  // namespace

void Unit::setBossUnitScale(float scale) {
  if (bodySprite) bodySprite->setScale(scale);
  if (shadowSprite) shadowSprite->setScale(hasBigShadow(classId) ? kBigBossShadow : kBossShadow);
}

void Unit::setOriginalColor() {
  if (!bodySprite) return;
  const bool tinted = currentSide == kEnemySide && classId <= kLastTintedClass;
  bodySprite->setColor(tinted ? kEnemyTint : engine::Color3B::WHITE);
}

void Unit::updateHpBar() {
  // A unit without a maximum shows an empty bar rather than a NaN scale.
  const float share = maxHp > 0 ? static_cast<float>(hp / maxHp) : 0.f;
  if (hpBarSprite) {
    hpBarSprite->setVisible(isAlive);
    hpBarSprite->setScaleX(share);
  }
  if (hpBarBackSprite) hpBarBackSprite->setVisible(isAlive);
  if (classId == kTowerClass && towerHpLabel) {
    towerHpLabel->setString(
        formatName("%s/%s", DataManager::convertNumber(hp).c_str(), DataManager::convertNumber(maxHp).c_str()));
    towerHpLabel->setVisible(isAlive);
  }
}

void Unit::addDeathcallLabel() {
  // A second call replaces the count rather than leaving one the board can no longer reach.
  removeDeathcallLabel();
  deathCallLabel = createShadowedLabel("99", kNumberFont, kNumberFontSize, engine::Color3B::RED);
  if (!deathCallLabel) return;
  deathCallLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
  deathCallLabel->setPosition(0, spriteScale * 60 + 30);
  deathCallLabel->setVisible(false);
  addChild(deathCallLabel, 12);
}

void Unit::removeDeathcallLabel() {
  if (!deathCallLabel) return;
  deathCallLabel->removeFromParent();
  deathCallLabel = nullptr;
}
