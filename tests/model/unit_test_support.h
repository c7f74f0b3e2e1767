#pragma once
// What the unit tests share: a fresh DataManager with no texts, and unit and item makers.
#include <array>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/EngineTest.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"
#include "model/data/DataManager.h"

namespace model_test {

// The values of a test item; a part-0 item is the empty item.
struct ItemValues {
  int part = 0;
  int hp = 0;
  int attack = 0;
  std::array<int, 4> defence{};
  int critical = 0;
  int speed = 0;
  int passiveId = 0;
};

class UnitTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An empty text table: every name reads "error: <id>", so a test can tell which id it came from.
    DataManager::destroyInstance();
    dataManager = DataManager::getInstance();
    dataManager->localStrings.clear();
    dataManager->stageInfos.clear();
    dataManager->languageIndex = 0;
  }
  void TearDown() override {
    DataManager::destroyInstance();
    EngineTest::TearDown();
  }

  // A unit of a class as the board makes one, without its look: class set-up and a first stat
  // computation.
  static engine::RefPtr<Unit> makeUnit(int classId, int grade = 0, int level = 1, int side = 1) {
    engine::RefPtr<Unit> unit = engine::create<Unit>();
    unit->classId = classId;
    unit->grade = grade;
    unit->level = level;
    unit->homeSide = unit->currentSide = side;
    unit->setClassAttribute();
    unit->setUnitBattleStat(false);
    return unit;
  }

  // Places a unit on the board, so that its passives are in force.
  static void putOnBoard(Unit& unit, int unitId = 10001) {
    unit.unitId = unitId;
    unit.isOnBoard = true;
    unit.isJoined = true;
  }

  static engine::RefPtr<Item> makeItem(const ItemValues& v) {
    engine::RefPtr<Item> item = engine::create<Item>();
    item->part = v.part;
    item->hp = v.hp;
    item->attack = v.attack;
    item->defence = v.defence;
    item->critical = v.critical;
    item->speed = v.speed;
    item->passiveId = v.passiveId;
    return item;
  }

  DataManager* dataManager = nullptr;
};

}  // namespace model_test
