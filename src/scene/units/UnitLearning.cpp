// Buying a skill for the detail panel's unit with crystals (kept through rebirths) or orbs, and the
// new entry it gets in the unit's battle macro.
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "model/data/TextPlaces.h"

namespace {
const engine::Color3B kShortColour(255, 0, 0);
const engine::Color3B kInfoColour(107, 218, 255);
constexpr int kLearnGoal = 23;
// At most this many entries are on before a new one (so at most 11 in all).
constexpr int kMostActiveBefore = 10;
}  // namespace

void BattleScene::pop_skillLearnFromCrystal(engine::Ref*) {
  if (PopupLayer* dialog = dialogs.mainPopup.get()) learnSkill(dialog->selectedValue, true);
  removePop();
}

void BattleScene::pop_skillLearnFromOrbs(engine::Ref*) {
  if (PopupLayer* dialog = dialogs.mainPopup.get()) learnSkill(dialog->selectedValue, false);
  removePop();
}

bool BattleScene::learnSkill(int skillId, bool withCrystals) {
  Unit* unit = detailPanel ? detailPanel->detailUnit.get() : nullptr;
  if (!unit || !SkillInfo::hasTableRow(skillId)) return false;
  const SkillInfo skill(skillId);
  const double price = withCrystals ? skill.crystalPrice : skill.orbPrice;
  const double held = withCrystals ? userData->getCrystal() : userData->getOrbs();
  if (held < price) {
    showSimplePop(dataManager->getLocalStringData(withCrystals ? 10069 : 10068), 1.0f, kShortColour);
    return false;
  }
  if (withCrystals) {
    userData->addCrystal(-price);
  } else {
    userData->addOrbs(-price);
  }
  unit->learnedSkills.push_back(skillId);
  if (withCrystals) unit->inheritedSkills.push_back(skillId);
  addSkillInfoToUnitBattleMacro(unit, skillId, withCrystals);
  std::stable_sort(unit->learnedSkills.begin(), unit->learnedSkills.end(), Unit::sortSkillIndex);
  if (DetailPage* skills = detailPanel->skillPage()) skills->showUnit(unit);
  updateQuestGoalValue(kLearnGoal, 1);
  return true;
}

void BattleScene::addSkillInfoToUnitBattleMacro(Unit* unit, int skillId, bool inherited) {
  if (!unit) return;
  SkillInfo* entry = unit->addBattleMacroEntry(skillId);
  entry->inherited = inherited;
  unit->checkClassOnlySkill(entry);
  const int activeCost = detailPanel ? detailPanel->activeSkillCost : 0;
  const int activeCount = detailPanel ? detailPanel->activeSkillCount : 0;
  entry->enabled = !entry->classLocked && activeCost + entry->skillCost <= unit->skillCapacity &&
                   activeCount <= kMostActiveBefore;
  unit->sortBattleMacro();
  unit->saveActiveSkillList();
  showSimplePop(fillTextPlaces(dataManager->getLocalStringData(10007), {Unit::getSkillName(skillId)}), 0.5f,
                kInfoColour);
  reloadGlobalSkillIconList();
}
