#pragma once
// The unit operations' tests: a new game's player state (four starting units, eight items) and
// fighters made from its records as the board makes them, without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "../../common/game_test.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "model/items/Item.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"
#include "model/units/Unit.h"

namespace game_units_test {

// The main screen as the player state sees it: remembers the quest goals reported to it.
class GoalRecorder : public BattleSceneServices {
 public:
  void setRemainTime() override {}
  void updateQuestGoalValue(int goal, double amount) override { goals.push_back({goal, amount}); }
  std::vector<std::pair<int, double>> goals;
};

class UnitOpsTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    freshGame();
    ASSERT_GE(user->unitList.size(), 2u);
  }

  // A new game's player state, attached to the recording screen (a case of a table starts on one).
  void freshGame() {
    UserData::releaseInstance();
    for (int slot : {1, 2}) std::remove(FileOperation::getFilePath(slot).c_str());
    user = UserData::getInstance();
    user->setBattleScene(&screen);
    screen.goals.clear();
  }

  // The fighter of a record, as the board builds one (its look left out).
  static engine::RefPtr<Unit> fighterOf(const UnitDataInfo& record) {
    engine::RefPtr<Unit> unit = engine::create<Unit>();
    if (!unit->init(record.classId, 1, record.unitId, engine::Vec2(0, 0), record.level, true)) return nullptr;
    unit->setUnitDataInfo(record);
    return unit;
  }
  engine::RefPtr<Unit> fighter(size_t rosterIndex) const { return fighterOf(user->unitList.at(rosterIndex)); }
  UnitDataInfo stored(const Unit& unit) const { return user->getUnitInfoByUnitID(unit.unitId); }
  bool inRoster(int unitId) const {
    return std::any_of(user->unitList.begin(), user->unitList.end(),
                       [unitId](const UnitDataInfo& record) { return record.unitId == unitId; });
  }

  // An item of the slot's part (head, body, weapon, accessory) worn by the unit.
  static void wear(Unit& unit, size_t slot) {
    engine::RefPtr<Item> item = engine::create<Item>();
    item->initWithGenIndex(10001 + 10000 * static_cast<int>(std::min<size_t>(slot, 3)), 1);
    unit.equipment[slot] = item;
  }

  // The saved game read back: what a later start would find.
  static SaveContent reloaded() {
    UserData fresh;
    EXPECT_TRUE(fresh.loadGame());
    return fresh.toSaveContent();
  }

  UserData* user = nullptr;
  GoalRecorder screen;
};

}  // namespace game_units_test
