#pragma once
// A board with hand-placed fighters, for the action choice, movement, casts and effects: no roster,
// no opening spawns and no tower, nothing moving unless a test steps frames.
#include "battle_fixture.h"
#include "engine/base/Create.h"

namespace battle_test {

class ActTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ASSERT_NE(startBattle(false), nullptr);
    // Without the opening field: only the fighters a test places.
    for (Unit* unit : board->units) unit->removeFromParent();
    board->units.clear();
    board->ownTower = nullptr;
  }

  // A joined fighter of a class on a side at a point, in board order after the others.
  Unit* addFighter(int classId, int side, engine::Vec2 point, int level = 1) {
    auto* unit = new Unit();
    if (!unit->init(classId, side, nextId_++, point, level, false)) {
      delete unit;
      ADD_FAILURE() << "class " << classId << " did not build";
      return nullptr;
    }
    unit->autorelease();
    unit->isJoined = true;
    unit->isOnBoard = true;
    board->addChild(unit, static_cast<int>(3000 - point.y));
    board->units.pushBack(unit);
    return unit;
  }

  // A macro of one enabled entry of the skill, ready to be cast.
  static SkillInfo* giveOnlySkill(Unit* unit, int skillId) {
    unit->clearBattleMacroList();
    SkillInfo* entry = unit->addBattleMacroEntry(skillId);
    entry->enabled = true;
    entry->cooldownProgress = entry->cooldownNeeded + 1;
    return entry;
  }

 private:
  int nextId_ = 1;
};

}  // namespace battle_test
