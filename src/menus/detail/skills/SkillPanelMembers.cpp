// The panel's side of the skills page: the lamps and point count above it, the cooldown refresh and
// the skill and passive information box.
#include <cstdio>

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/skills/DetailMenuObj.h"
#include "menus/detail/skills/SkillListLayer.h"
#include "model/data/DataManager.h"
#include "model/units/SkillInfo.h"

namespace {

constexpr float kInfoBoxShownY = 696.f;
constexpr float kInfoBoxHiddenY = -2000.f;
// A skill of this damage kind shows neither weapon icon nor damage range.
constexpr int kNoDamage = 5;
// This kind stands for the shown unit's own attackKind.
constexpr int kUnitsOwnKind = 4;
// Entries with ids up to and including this one are left out of the cooldown refresh.
constexpr int kBasicAttack = 70000;
constexpr float kGaugeScale = 1.15f;
const engine::Color3B kLampOff(10, 10, 10);
// Indexed by damage kind 0 to 3, so the order matters.
constexpr const char* kWeaponIcons[] = {"weaponType_sword_s.png", "weaponType_staff_s.png", "weaponType_bow_s.png",
                                        "weaponType_bomb_s.png"};

}  // namespace

// Null when the skill page is missing or of another type; updateSkillCastTime checks for it.
SkillListLayer* UnitDetailLayer::skillList() const { return dynamic_cast<SkillListLayer*>(skillPage()); }

// Recounts from the macro's enabled entries instead of adjusting the old totals, so it can be
// called after any change. Without a unit the lamps and points stay as they are, but the host
// scene still reloads its global skill icons.
void UnitDetailLayer::updateSkillRatio() {
  if (Unit* unit = detailUnit.get()) {
    activeSkillCount = 0;
    activeSkillCost = 0;
    for (const auto& entry : unit->battleMacro) {
      if (!entry || !entry->enabled) continue;
      ++activeSkillCount;
      activeSkillCost += entry->skillCost;
    }
    for (int j = 0; j < kSkillLamps; ++j) {
      // The first activeSkillCount lamps are lit: with three enabled skills, lamps 0 to 2. A count
      // above kSkillLamps lights them all.
      if (skillSlotLamps[j]) skillSlotLamps[j]->setColor(j < activeSkillCount ? engine::Color3B::WHITE : kLampOff);
    }
    if (skillPointLabel) {
      char points[32];
      // Enabled costs of 3 and 5 with a capacity of 12 read "08/12".
      std::snprintf(points, sizeof points, "%02d/%02d", activeSkillCost, unit->skillCapacity);
      skillPointLabel->setString(points);
    }
  }
  if (hostScene) hostScene->reloadGlobalSkillIconList();
}

void UnitDetailLayer::updateSkillCastTime() {
  SkillListLayer* list = skillList();
  // Rows are touched only while the skill tab is open and the list is not being rebuilt.
  if (currentPage != kSkillTab || !list || list->isReloading) return;
  for (DetailMenuObj* row : list->skillRows.raw()) {
    SkillInfo* entry = row->macroEntry;
    if (!entry || !entry->enabled || entry->skillId <= kBasicAttack) continue;
    // For a global skill the scene's button holds the running cooldown. It is copied into the
    // unit's entry first, because the text and gauge below read the entry.
    if (entry->isGlobalSkill() && hostScene) {
      if (const SkillInfo* button = hostScene->getGlobalSkillInfo(entry->skillId)) {
        entry->cooldownProgress = button->cooldownProgress;
        entry->cooldownNeeded = button->cooldownNeeded;
      }
    }
    if (row->subLabel) {
      char text[32];
      const float left = entry->cooldownNeeded - entry->cooldownProgress;
      // 4.5 of 12 seconds done reads "7.50"; a cooldown that has run past its end reads "0.00".
      std::snprintf(text, sizeof text, "%.2f", left > 0 ? left : 0.f);
      row->subLabel->setString(text);
    }
    if (row->cooldownGauge) {
      // A skill without a cooldown shows full, never a NaN scale.
      const float share = entry->cooldownNeeded > 0 ? entry->cooldownProgress / entry->cooldownNeeded : 1.f;
      // The full gauge is 1.15 wide in scale, so 3 of 12 gives 0.25 x 1.15 = 0.2875.
      row->cooldownGauge->setScaleX(share * kGaugeScale);
      if (row->gaugeEndCap) {
        const engine::Vec2 at = row->cooldownGauge->getPosition();
        // The cap follows the gauge's scaled width, so it is placed after setScaleX.
        row->gaugeEndCap->setPosition(at.x + row->cooldownGauge->getContentSize().width * row->cooldownGauge->getScaleX(),
                                      10);
      }
    }
  }
}

void UnitDetailLayer::showSkillInfoBox(int skillId) {
  // A temporary built from the id alone, used to read the skill's kind and multiplier.
  const SkillInfo skill(skillId);
  if (infoNameLabel) infoNameLabel->setString(Unit::getSkillName(skillId));
  if (infoTextLabel) infoTextLabel->setString(Unit::getSkillExplain(skillId));
  if (infoGlobalNote) infoGlobalNote->setVisible(skill.isGlobalSkill());
  Unit* unit = detailUnit.get();
  if (skill.damageKind == kNoDamage) {
    if (infoWeaponIcon) infoWeaponIcon->setVisible(false);
    if (infoDamageLabel) infoDamageLabel->setVisible(false);
  } else if (unit) {
    int kind = skill.damageKind == kUnitsOwnKind ? unit->attackKind : skill.damageKind;
    // Any other kind falls back to 0, which keeps the index inside kWeaponIcons.
    if (kind < 0 || kind > 3) kind = 0;
    if (infoWeaponIcon) {
      infoWeaponIcon->stopAllActions();
      if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kWeaponIcons[kind])) {
        infoWeaponIcon->setSpriteFrame(frame);
      }
      infoWeaponIcon->setVisible(true);
    }
    if (infoDamageLabel) {
      // The range is 70 to 130 percent of the multiplied damage: 100 with a multiplier of 1.5
      // gives 150, shown as about 105 to 195.
      const double damage = unit->getAttackDamageValue(skillId) * static_cast<double>(skill.damageMultiplier);
      infoDamageLabel->setString(DataManager::convertNumber(damage * static_cast<double>(0.7f)) + " ~ " +
                                 DataManager::convertNumber(damage * static_cast<double>(1.3f)));
      infoDamageLabel->setVisible(true);
    }
  }
  // The box is shown and hidden by moving it, not by its visibility; passiveCallback sends it to
  // kInfoBoxHiddenY.
  if (skillInfoBox) skillInfoBox->setPositionY(kInfoBoxShownY);
}

// The form for texts that are not a skill's, such as passives: everything that depends on a skill
// is hidden, since an earlier skill may have left it visible.
void UnitDetailLayer::showSkillInfoBox(const std::string& name, const std::string& text) {
  if (infoNameLabel) infoNameLabel->setString(name);
  if (infoTextLabel) infoTextLabel->setString(text);
  if (infoWeaponIcon) infoWeaponIcon->setVisible(false);
  if (infoDamageLabel) infoDamageLabel->setVisible(false);
  if (infoGlobalNote) infoGlobalNote->setVisible(false);
  if (skillInfoBox) skillInfoBox->setPositionY(kInfoBoxShownY);
}

void UnitDetailLayer::passiveCallback(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  Unit* unit = detailUnit.get();
  if (!button || !unit) return;
  const int n = button->getTag();
  // The button's tag is the index into passiveSkills. A tag without a passive closes the box, so
  // tapping an empty slot also dismisses an earlier text.
  if (n < 0 || static_cast<size_t>(n) >= unit->passiveSkills.size()) {
    if (skillInfoBox) skillInfoBox->setPositionY(kInfoBoxHiddenY);
    return;
  }
  const int passive = unit->passiveSkills[static_cast<size_t>(n)];
  showSkillInfoBox(Unit::getPassiveName(passive), Unit::getPassiveExplain(passive));
}
