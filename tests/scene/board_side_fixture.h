#pragma once
// The main screen in a stage battle, for the parts the board calls upward: global skills, face
// cards, the stage display and banners, pick-ups and experience. Helpers give own fighters global
// skills and reach the screen's buttons.
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/testing/InputHelpers.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/skills/GlobalSkillIcon.h"
#include "scene_fixture.h"

namespace scene_test {

class BoardSideTest : public SceneTest {
 protected:
  // A stage battle of the new game's roster (four units, all joined), as the state map opens it.
  BattleScene* openStageBattle(int battleType = 0) {
    return openMainScreen(BattleScene::kModeStageBattle, battleType);
  }

  // The own fighters on the board, in board order.
  static std::vector<Unit*> ownFighters(BattleScene* screen) {
    std::vector<Unit*> own;
    for (Unit* unit : screen->board->units.raw()) {
      if (unit->currentSide == 1 && unit->classId <= 32) own.push_back(unit);
    }
    return own;
  }

  // Gives the unit the skill switched on in its battle macro, with an attack value.
  static void owns(Unit* unit, int skillId, double attack) {
    SkillInfo* entry = unit->getSkillInfoFromSkillIndex(skillId);
    if (!entry) entry = unit->addBattleMacroEntry(skillId);
    entry->enabled = true;
    unit->attack = unit->baseAttack = attack;
    unit->bonusStats.fill(0);
  }

  // The player's button of a slot 0-7.
  static GlobalSkillIcon* button(BattleScene* screen, int slot) {
    for (GlobalSkillIcon* icon : screen->globalSkillBar.ownSkillIcons.raw()) {
      if (icon->skillSlot == slot) return icon;
    }
    return nullptr;
  }

  // Runs a button's cooldown for the seconds in frames of 1/60 s.
  static void cool(GlobalSkillIcon* icon, double seconds) {
    const int count = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < count; ++i) icon->updateSkillCooltime(1.f / 60);
  }
};

}  // namespace scene_test
