// Stored records of the roster and inventory: made, written from live units, found, removed, ordered.
#include <gtest/gtest.h>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "model/items/Item.h"
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"
#include "userdata_test_support.h"

namespace {

using userdata_test::fullItem;
using userdata_test::fullUnit;

// Builds live units, items and statuses to set against stored records. The save calls tested here
// go from a live object to the record with the same unit id, so the helpers supply the id and each
// test then changes the fields it wants to see written, or not written.
class RosterTest : public userdata_test::UserDataTest {
 protected:
  // Copies only the id and class. Everything else keeps the defaults of a new Unit, so a full save
  // of such a unit overwrites the record's other values with those defaults.
  static engine::RefPtr<Unit> unitFor(const UnitDataInfo& record) {
    engine::RefPtr<Unit> unit = engine::create<Unit>();
    unit->unitId = record.unitId;
    unit->classId = record.classId;
    return unit;
  }
  // Copies every value, so that an item stored again can be compared with its record as a whole. A
  // value left out here would make those comparisons fail.
  static engine::RefPtr<Item> itemFrom(const ItemDataInfo& record) {
    engine::RefPtr<Item> item = engine::create<Item>();
    item->isNew = record.isNew;
    item->itemCode = record.itemCode;
    item->part = record.part;
    item->equipKind = record.equipKind;
    item->grade = record.grade;
    item->reqLevel = record.reqLevel;
    item->hp = record.hp;
    item->attack = record.attack;
    item->defence = record.defence;
    item->critical = record.critical;
    item->speed = record.speed;
    item->passiveId = record.passiveId;
    return item;
  }
  // With removed set, the status has ended but is still in the unit's list.
  static engine::RefPtr<BuffObj> buff(int type, int seconds, bool removed = false) {
    engine::RefPtr<BuffObj> b = engine::create<BuffObj>();
    b->buffType = type;
    b->remainTime = seconds;
    b->isRemoved = removed;
    return b;
  }
};

TEST_F(RosterTest, NewRecordsTakeIdsInTurnWhetherAddedOrNot) {
  UserData u;
  const int32_t n = u.nextUnitId;
  const UnitDataInfo a = u.getNewUnitDataInfo(7, 2, "Kai");
  const UnitDataInfo b = u.getNewUnitDataInfo(1, 0, "Bo");
  // An id is used up when the record is made, not when it joins the roster: two calls advance
  // nextUnitId by two while the list stays at four.
  EXPECT_EQ(a.unitId, n);
  EXPECT_EQ(b.unitId, n + 1);
  EXPECT_EQ(u.nextUnitId, n + 2);
  EXPECT_EQ(u.unitList.size(), 4u);

  EXPECT_TRUE(a.isAlive);
  EXPECT_TRUE(a.isJoined);
  EXPECT_FALSE(a.reservedFlag);
  EXPECT_EQ(a.classId, 7);
  EXPECT_EQ(a.grade, 2);
  EXPECT_EQ(a.level, 1);
  EXPECT_EQ(a.customName, "Kai");
  EXPECT_EQ(a.conditionLife, 10);
  EXPECT_EQ(a.conditionTimer, 600);
  EXPECT_EQ(a.learnedSkills, std::vector<int32_t>{70000});
  EXPECT_EQ(a.inheritedSkills, std::vector<int32_t>{70000});
  EXPECT_EQ(a.activeSkills, std::vector<int32_t>{70000});
  EXPECT_TRUE(a.classSkills.empty());
  EXPECT_TRUE(a.passiveSkills.empty());
  for (const ItemDataInfo& slot : a.equipment) EXPECT_EQ(slot, ItemDataInfo{});
  for (size_t i = 0; i < 25; ++i) {
    // Class levels are indexed from zero, so class 7 sets index 6. Indexes 0 and 1 start at 1 for
    // both units, which is why class 1 adds nothing further.
    EXPECT_EQ(a.classLevels[i], i == 0 || i == 1 || i == 6 ? 1 : 0) << i;
    EXPECT_EQ(b.classLevels[i], i < 2 ? 1 : 0) << i;
  }
}

TEST_F(RosterTest, StoredItemsCopyTheItemOrAreEmpty) {
  ItemDataInfo record = fullItem(3, 4);
  record.isNew = true;
  EXPECT_EQ(UserData::getItemDataInfo(itemFrom(record)), record);
  record.isNew = false;
  EXPECT_EQ(UserData::getItemDataInfo(itemFrom(record)), record);
  // The part alone decides whether an item is empty; with part 0 the remaining values are dropped,
  // not copied.
  record.part = 0;  // every other value still set
  EXPECT_EQ(UserData::getItemDataInfo(itemFrom(record)), ItemDataInfo{});
  EXPECT_EQ(UserData::getItemDataInfo(nullptr), ItemDataInfo{});
  EXPECT_EQ(UserData::getEmptyItemDataInfo(), ItemDataInfo{});
}

TEST_F(RosterTest, SavingAUnitWritesItsLastingState) {
  UserData u;
  // Two records, with the unit matching the second, so that a save which wrote to the first or to
  // both would show.
  u.unitList = {fullUnit(10001, 1, "A"), fullUnit(10002, 3, "B")};
  u.unitList[1].sortIndex = 6;
  engine::RefPtr<Unit> unit = unitFor(u.unitList[1]);
  unit->grade = 4;
  unit->isAlive = false;
  unit->isJoined = false;
  // Changed after the unit was made: the record is found by unit id, so a new class must not hide
  // it.
  unit->classId = 9;
  unit->level = 55;
  unit->customName = "Renamed";
  unit->rebirthCount = 8;
  unit->classChangeCount = 1;
  unit->conditionLife = 3;
  unit->conditionTimer = 120;
  unit->reviveCountdown = 15;
  unit->bestDps = 100.5;
  unit->totalKills = 42;
  unit->exp = 99.25;
  unit->hp = 12.5;
  unit->bonusStats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  unit->classLevels.fill(2);
  unit->classSkills = {71001};
  unit->learnedSkills = {70000, 71002};
  unit->inheritedSkills = {70000, 71003};
  unit->activeSkills = {71002};
  unit->passiveSkills = {73001, 73002};
  unit->sortIndex = 99;
  unit->equipment[2] = itemFrom(fullItem(3, 7));
  // A part-0 item with its other values set must be stored as an empty slot.
  unit->equipment[3] = itemFrom(fullItem(0, 1));
  // The unit's list holds plain pointers, so these three references must outlive its use. The last
  // status has 0 seconds left but is not marked removed, and it is saved: the mark decides, not
  // the time.
  const auto poison = buff(1, 5), ended = buff(7, 9, true), recovery = buff(26, 0);
  unit->buffs = {poison.get(), ended.get(), recovery.get()};

  u.saveCurrentUnit(unit);
  const UnitDataInfo& r = u.unitList[1];
  EXPECT_EQ(r.grade, 4);
  EXPECT_FALSE(r.isAlive);
  EXPECT_FALSE(r.isJoined);
  EXPECT_EQ(r.classId, 9);
  EXPECT_EQ(r.level, 55);
  EXPECT_EQ(r.customName, "Renamed");
  EXPECT_EQ(r.rebirthCount, 8);
  EXPECT_EQ(r.classChangeCount, 1);
  EXPECT_EQ(r.conditionLife, 3);
  EXPECT_EQ(r.conditionTimer, 120);
  EXPECT_EQ(r.reviveCountdown, 15);
  EXPECT_EQ(r.bestDps, 100.5);
  EXPECT_EQ(r.totalKills, 42);
  EXPECT_EQ(r.exp, 99.25);
  EXPECT_EQ(r.hp, 12.5);
  EXPECT_EQ(r.bonusStats, unit->bonusStats);
  EXPECT_EQ(r.classLevels, unit->classLevels);
  EXPECT_EQ(r.classSkills, unit->classSkills);
  EXPECT_EQ(r.learnedSkills, unit->learnedSkills);
  EXPECT_EQ(r.inheritedSkills, unit->inheritedSkills);
  EXPECT_EQ(r.activeSkills, unit->activeSkills);
  EXPECT_EQ(r.passiveSkills, unit->passiveSkills);
  EXPECT_EQ(r.sortIndex, 6);  // the list position is not the unit's to write
  // The record had an item in this slot and the unit wears none, so saving must clear the slot and
  // not merely skip it.
  EXPECT_EQ(r.equipment[0], ItemDataInfo{});
  EXPECT_EQ(r.equipment[2], fullItem(3, 7));
  EXPECT_EQ(r.equipment[3], ItemDataInfo{});
  // A status that has ended waits only to be taken off; it is not saved.
  EXPECT_EQ(r.buffs, (std::vector<BuffDataInfo>{{1, 5}, {26, 0}}));
  EXPECT_EQ(u.unitList[0], fullUnit(10001, 1, "A"));
  unit->buffs.clear();  // the test holds the statuses, not the unit
}

TEST_F(RosterTest, ALevelPurchaseWritesOnlyLevelsBonusesAndExperience) {
  UserData u;
  u.unitList = {fullUnit(10001, 1, "A")};
  const UnitDataInfo before = u.unitList[0];
  engine::RefPtr<Unit> unit = unitFor(before);
  unit->level = 77;
  unit->classLevels.fill(5);
  unit->bonusStats.fill(1.5f);
  unit->exp = 3;
  // These last three differ from the record as well, but must not reach it.
  unit->hp = 1;
  unit->grade = 5;
  unit->customName = "Other";
  u.saveCurrentUnitLevelUp(unit);
  // The expected record is the old one plus the four permitted changes. Comparing whole records
  // catches a write to any other field, which checking the four alone would miss.
  UnitDataInfo want = before;
  want.level = 77;
  want.classLevels.fill(5);
  want.bonusStats.fill(1.5f);
  want.exp = 3;
  EXPECT_EQ(u.unitList[0], want);
}

TEST_F(RosterTest, UnitsWithoutARecordChangeNothing) {
  UserData u;
  const std::vector<UnitDataInfo> before = u.unitList;
  // The fresh roster ends at 10004, so no record has this id.
  UnitDataInfo stranger = fullUnit(20000, 1, "S");
  engine::RefPtr<Unit> unit = unitFor(stranger);
  unit->level = 9;
  u.saveCurrentUnit(unit);
  u.saveCurrentUnitLevelUp(unit);
  u.removeUnitDataInfoAtUnitList(unit);
  u.saveCurrentUnit(nullptr);
  u.removeUnitDataInfoAtUnitList(nullptr);
  EXPECT_EQ(u.unitList, before);
  const UnitDataInfo missing = u.getUnitInfoByUnitID(20000);
  // A failed lookup returns a default record marked by class -99, so a caller has to test the
  // class before using the rest.
  EXPECT_EQ(missing.classId, -99);
  UnitDataInfo want;
  want.classId = -99;
  EXPECT_EQ(missing, want);
  EXPECT_EQ(u.getUnitInfoByUnitID(10003), u.unitList[2]);
}

TEST_F(RosterTest, RemovingTakesTheFirstRecordOfTheIdOnly) {
  UserData u;
  // Id 2 occurs twice; the search runs in list order, so "b" goes and "d" stays.
  u.unitList = {fullUnit(1, 1, "a"), fullUnit(2, 1, "b"), fullUnit(3, 1, "c"), fullUnit(2, 1, "d")};
  u.removeUnitDataInfoAtUnitList(unitFor(u.unitList[1]));
  ASSERT_EQ(u.unitList.size(), 3u);
  EXPECT_EQ(u.unitList[0].customName, "a");
  EXPECT_EQ(u.unitList[1].customName, "c");
  EXPECT_EQ(u.unitList[2].customName, "d");
}

TEST_F(RosterTest, ReorderingTakesTheRowsPositionsAndSorts) {
  UserData u;
  u.unitList = {fullUnit(1, 1, "a"), fullUnit(2, 1, "b"), fullUnit(3, 1, "c"), fullUnit(4, 1, "d")};
  u.unitList[2].sortIndex = 1;  // no row shows unit 3: it keeps this
  engine::RefPtr<Unit> a = unitFor(u.unitList[0]), b = unitFor(u.unitList[1]), d = unitFor(u.unitList[3]);
  a->sortIndex = 3;
  b->sortIndex = 0;
  d->sortIndex = 2;
  // The rows stand in neither list nor position order, and one is null: only each unit's own
  // sortIndex counts, and the null row is skipped. With the untouched 1 of unit 3 the positions
  // are b 0, c 1, d 2, a 3.
  const std::vector<const Unit*> rows = {b.get(), d.get(), a.get(), nullptr};
  u.savePosSortUnitFromMenuObjList(rows);
  std::string order;
  for (const UnitDataInfo& r : u.unitList) order += r.customName;
  EXPECT_EQ(order, "bcda");
  EXPECT_TRUE(UserData::sortUnitListBySortIndex(u.unitList[0], u.unitList[1]));
  // The comparison must be strictly ascending, as a standard sort requires.
  EXPECT_FALSE(UserData::sortUnitListBySortIndex(u.unitList[1], u.unitList[0]));
}

TEST_F(RosterTest, ViewingTheInventoryClearsEveryNewMark) {
  UserData u;
  u.itemList = {fullItem(1, 1), fullItem(2, 2)};
  // Set by hand because fullItem leaves the mark off, and the check would otherwise pass without
  // any clearing.
  for (ItemDataInfo& item : u.itemList) item.isNew = true;
  u.clearNewGetItemList();
  for (const ItemDataInfo& item : u.itemList) EXPECT_FALSE(item.isNew);
}

}  // namespace
