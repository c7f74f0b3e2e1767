// Experience from the battle for the units of the unit list, the level-up step switch, and the
// refresh of a unit's condition display.
#include <array>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "scene/BattleScene.h"

namespace {

constexpr int kPassiveExpBonus = 73029;
constexpr int kStatusExpUp = 9;
constexpr int kGoalExperience = 14;
constexpr int kGoalLevelUps = 21;
constexpr int kGoalLevelUpsTotal = 22;
// The level-up steps of the three buttons, in their order.
constexpr std::array<int, 3> kLevelSteps = {1, 10, 100};

bool inArena() { return DataManager::getInstance()->BattleType == kBattleArena; }

}  // namespace

void BattleScene::giveExpForUnit(Unit* unit, double exp) {
  if (!unit || !unit->isExistUnit() || !unit->isAlive || !unit->isJoined) return;
  double amount = exp;
  if (unit->isPassiveCheck(kPassiveExpBonus)) amount += exp / 2;
  if (board && board->isBuffCheckUnit(unit, kStatusExpUp, false)) amount += exp / 2;
  amount *= 2;
  updateQuestGoalValue(kGoalExperience, amount);
  const int levels = unit->setExpValue(amount);
  if (levels <= 0) return;
  if (board) board->showLevelUpMessage(unit, levels);
  updateQuestGoalValue(kGoalLevelUps, levels);
  updateQuestGoalValue(kGoalLevelUpsTotal, levels);
}

void BattleScene::giveExpForGlobalSkillHaveUnits(int skillId, double exp) {
  if (inArena() || !tabView.tabLists[0]) return;
  // A copy: a level-up may make the rows refresh, but never adds or drops one.
  const std::vector<TapMenuObj*> rows = tabView.tabLists[0]->menuObjList.raw();
  for (TapMenuObj* row : rows) {
    Unit* unit = row->rowUnit;
    if (!unit) continue;
    // One grant per switched-on entry of the skill, as each entry earned it.
    int entries = 0;
    for (const auto& entry : unit->battleMacro) {
      if (entry && entry->enabled && entry->skillId == skillId) ++entries;
    }
    for (int i = 0; i < entries; ++i) giveExpForUnit(unit, exp);
  }
}

void BattleScene::giveExpForAllUnits(double exp) {
  if (inArena() || !tabView.tabLists[0]) return;
  const std::vector<TapMenuObj*> rows = tabView.tabLists[0]->menuObjList.raw();
  for (TapMenuObj* row : rows) {
    if (row->rowUnit) giveExpForUnit(row->rowUnit, exp);
  }
}

void BattleScene::upRiseCallback(engine::Ref* sender) {
  if (dataManager->gamePaused) return;
  playClick();
  for (engine::MenuItemSprite* button : infoPanels.levelStepButtons) {
    if (button) button->setEnabled(true);
  }
  auto* pressed = dynamic_cast<engine::Node*>(sender);
  if (pressed) dataManager->levelUpStep = pressed->getTag();
  // The current step's button is the one that cannot be pressed; any other value marks x100.
  size_t current = kLevelSteps.size() - 1;
  for (size_t i = 0; i < kLevelSteps.size(); ++i) {
    if (kLevelSteps[i] == dataManager->levelUpStep) current = i;
  }
  if (infoPanels.levelStepButtons[current]) infoPanels.levelStepButtons[current]->setEnabled(false);
  if (tabView.tabLists[0]) {
    for (TapMenuObj* row : tabView.tabLists[0]->menuObjList.raw()) {
      if (row->rowUnit) row->updateLevelUpCost();
    }
  }
  // After the rows: the panel shows its row's new cost.
  if (detailPanel) detailPanel->updateLevelUpcost();
}

void BattleScene::updateUnitConditionInfo(Unit* unit) {
  if (inArena() || !unit) return;
  if (isDetailPanelOpen() && detailPanel->detailUnit.get() == unit) detailPanel->updateUnitCondiiton();
  if (!tabView.tabLists[0]) return;
  for (TapMenuObj* row : tabView.tabLists[0]->menuObjList.raw()) {
    if (row->rowUnit != unit) continue;
    row->updateUnitCondition();
    return;
  }
}
