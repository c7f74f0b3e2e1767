#pragma once
// A quiet field for the global and heavy area skills: the board of a stage battle with only its
// towers left, nothing more spawning and a wave that never ends by itself; fighters are placed
// standing still (no battle macro, no statuses) with hit points to spare.
#include <vector>

#include "battle_fixture.h"
#include "engine/base/RefPtr.h"
#include "fighter_placement.h"

namespace battle_test {

class QuietFieldTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ASSERT_NE(startBattle(false), nullptr);
    const std::vector<engine::RefPtr<Unit>> all(board->units.begin(), board->units.end());
    for (const auto& unit : all) {
      if (unit->classId >= BattleBoard::kTowerClass) continue;
      unit->removeFromParent();
      board->units.eraseObject(unit.get());
    }
    board->wave.enemiesSpawned = 1000;
    board->wave.enemyTotal = 0;
    board->wave.enemiesLeft = 10000;
  }

  // A fighter that neither moves nor fights: its macro is empty and nothing blocks or dodges.
  Unit* still(int classId, int side, engine::Vec2 at, double hitPoints = 1e7) {
    Unit* unit = placeFighter(board, classId, side, at);
    if (!unit) return nullptr;
    unit->currentSkill = nullptr;
    unit->battleMacro.clear();
    unit->passiveSkills.clear();
    unit->maxHp = unit->hp = hitPoints;
    unit->defence.fill(0);
    unit->speed = unit->baseSpeed = 1;
    unit->critical = 0;
    return unit;
  }

  // Gives the unit the skill switched on in its macro, and an attack value for every skill.
  static void owns(Unit* unit, int skillId, double attackValue) {
    SkillInfo* entry = unit->getSkillInfoFromSkillIndex(skillId);
    if (!entry) entry = unit->addBattleMacroEntry(skillId);
    entry->enabled = true;
    setAttack(unit, attackValue);
  }

  static void setAttack(Unit* unit, double attackValue) {
    unit->attack = unit->baseAttack = attackValue;
    unit->bonusStats.fill(0);
  }

  static double lost(const Unit* unit) { return unit->maxHp - unit->hp; }
};

}  // namespace battle_test
