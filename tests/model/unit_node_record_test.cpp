// A stored record copied into a unit, and what a unit lets go of.
#include <gtest/gtest.h>

#include "engine/base/WeakRef.h"
#include "model/units/BuffObj.h"
#include "unit_node_fixture.h"

namespace {

using model_test::UnitNodeTest;

constexpr int kScoutOnly = 71003;    // a class skill only scouts may use
constexpr int kSoldierSkill = 71001;

// A valid weapon: part 3 belongs in equipment index 2. Tests that need a damaged item start from
// this record and spoil a single field.
ItemDataInfo weaponRecord() {
  ItemDataInfo record;
  record.isNew = true;
  record.itemCode = 32001;
  record.part = 3;
  record.equipKind = 1;
  record.grade = 2;
  record.reqLevel = 181;
  record.attack = 367;
  record.critical = 2;
  return record;
}

// Fills the fields with values that differ from one another where it can, so a mixed-up copy
// shows. The current class's level is kept at index classId - 1, hence classLevels[0] equals level
// 12 for class 1. Some fields are set on purpose to values that the live unit must not take over.
UnitDataInfo soldierRecord() {
  UnitDataInfo record;
  record.classId = 1;
  record.level = 12;
  record.unitId = 10007;
  record.grade = 1;
  record.isJoined = true;
  record.reservedFlag = true;
  record.rebirthCount = 2;
  record.classChangeCount = 3;
  record.conditionLife = 7;
  record.conditionTimer = 321;
  record.exp = 55.5;
  record.bestDps = 12.25;
  record.totalKills = 99;
  record.hp = 1;  // not copied: the board restores it
  record.customName = "Aino";
  record.bonusStats = {40, 3, 0, 0, 0, 0.5f, 0, 0, 0, 0.25f};
  record.classLevels[0] = 12;
  record.classLevels[1] = 1;
  record.learnedSkills = {70000, kSoldierSkill, kScoutOnly};
  record.inheritedSkills = {70000};
  record.activeSkills = {70000, kSoldierSkill, kScoutOnly};
  record.classSkills = {12345};    // made by the class table, not copied
  record.passiveSkills = {73040};  // made by the stat computation, not copied
  record.equipment[2] = weaponRecord();
  return record;
}

TEST_F(UnitNodeTest, StoredRecordCopiedIntoTheUnit) {
  const UnitDataInfo record = soldierRecord();
  // Class, id and level go in at creation; setUnitDataInfo then copies the rest and computes the
  // stats anew.
  auto unit = engine::create<Unit>(record.classId, 1, record.unitId, engine::Vec2(), record.level, true);
  unit->setUnitDataInfo(record);

  EXPECT_EQ(unit->customName, "Aino");
  EXPECT_TRUE(unit->isJoined);
  EXPECT_TRUE(unit->reservedFlag);
  EXPECT_EQ(unit->rebirthCount, 2);
  EXPECT_EQ(unit->classChangeCount, 3);
  EXPECT_EQ(unit->conditionLife, 7);
  EXPECT_EQ(unit->conditionTimer, 321);
  EXPECT_EQ(unit->grade, 1);
  EXPECT_EQ(unit->exp, 55.5);
  EXPECT_EQ(unit->bestDps, 12.25);
  EXPECT_EQ(unit->totalKills, 99);
  EXPECT_EQ(unit->bonusStats, record.bonusStats);
  EXPECT_EQ(unit->classLevels, record.classLevels);
  EXPECT_EQ(unit->classSkills, std::vector<int32_t>{kSoldierSkill}) << "from the class table";
  // The record names passive 73040, but the list is rebuilt from worn items and the one weapon
  // carries no passive.
  EXPECT_TRUE(unit->passiveSkills.empty()) << "from the items worn";

  for (int slot : {0, 1, 3, 4, 5}) EXPECT_FALSE(unit->equipment[slot]) << "empty record, empty slot " << slot;
  ASSERT_TRUE(unit->equipment[2]);
  const Item& weapon = *unit->equipment[2];
  EXPECT_EQ(weapon.itemCode, 32001);
  EXPECT_EQ(weapon.attack, 367);
  EXPECT_TRUE(weapon.isNew);
  EXPECT_EQ(weapon.getChildrenCount(), 0u) << "worn items carry no icon";
  EXPECT_EQ(weapon.itemName, "error: 53001");

  // The stats count the grade, the level, the weapon and the sword bonus.
  auto plain = makeUnit(1, 1, 12);
  // The plain unit has the same class, grade and level but no weapon, so the difference is the
  // weapon's 367 alone. The bonus of 3 in the record does not enter baseAttack.
  EXPECT_DOUBLE_EQ(unit->baseAttack, plain->baseAttack + 367);
  EXPECT_EQ(unit->skillCapacity, 32);
  // The record said 1 hit point; the unit starts full all the same.
  EXPECT_EQ(unit->hp, unit->maxHp);
}

TEST_F(UnitNodeTest, StoredMacroInheritedFirstAndLockedSkillsOff) {
  const UnitDataInfo record = soldierRecord();
  auto unit = engine::create<Unit>(record.classId, 1, record.unitId, engine::Vec2(), record.level, true);
  unit->setUnitDataInfo(record);

  // Skill 70000 stands in both the inherited and the learned list but gets a single entry, so
  // three different ids make three entries.
  ASSERT_EQ(unit->battleMacro.size(), 3u);
  const SkillInfo* basic = unit->getSkillInfoFromSkillIndex(70000);
  const SkillInfo* own = unit->getSkillInfoFromSkillIndex(kSoldierSkill);
  const SkillInfo* foreign = unit->getSkillInfoFromSkillIndex(kScoutOnly);
  // The pointers are null for an id the macro lacks, so the test must stop here before they are
  // read.
  ASSERT_TRUE(basic && own && foreign);
  EXPECT_TRUE(basic->inherited) << "the inherited list comes first and marks its entries";
  EXPECT_FALSE(own->inherited);
  EXPECT_TRUE(basic->enabled);
  EXPECT_TRUE(own->enabled);
  EXPECT_TRUE(foreign->classLocked);
  EXPECT_FALSE(foreign->enabled) << "a locked skill stays off though the record names it";
  EXPECT_EQ(unit->activeSkills, (std::vector<int32_t>{kSoldierSkill, 70000})) << "saved again in macro order";
  EXPECT_EQ(unit->battleMacro.back()->skillId, 70000) << "the basic attack costs nothing and goes last";
}

TEST_F(UnitNodeTest, StoredItemsThatAreNotItemsLeaveTheirSlotEmpty) {
  UnitDataInfo record = soldierRecord();
  record.equipment[0] = weaponRecord();
  record.equipment[0].reqLevel = -1;  // damaged
  record.equipment[1] = weaponRecord();
  record.equipment[1].part = 2;
  record.equipment[1].itemCode = 22999;  // no such body
  auto unit = engine::create<Unit>(record.classId, 1, record.unitId, engine::Vec2(), record.level, true);
  // Slot 0 is filled beforehand. An empty slot afterwards therefore means that the old item was
  // dropped, not merely that the damaged one was refused.
  unit->equipment[0] = engine::create<Item>();
  unit->setUnitDataInfo(record);
  EXPECT_FALSE(unit->equipment[0]) << "the worn item is let go and the damaged one not taken";
  EXPECT_FALSE(unit->equipment[1]);
  // Refusing two items must not stop the loading of the good one behind them.
  EXPECT_TRUE(unit->equipment[2]);
}

// Weak references watch the objects without keeping them alive, so they turn empty only when the
// last owner has let go. The test first gives up its own references and then checks that the
// unit's were the last ones.
TEST_F(UnitNodeTest, ResetLetsGoOfEverythingHeld) {
  auto unit = fighter(9);
  unit->setUnitDataInfo(soldierRecord());
  engine::WeakRef<Item> weapon(unit->equipment[2].get());
  engine::WeakRef<engine::Animation> idle(unit->idleAnimations[1].get());
  auto companion = fighter(9);
  engine::WeakRef<Unit> companionRef(companion.get());
  engine::WeakRef<engine::Animation> companionMove(companion->moveAnimations[0].get());
  // Each unit now holds the other. A reset that followed the links without clearing them would go
  // round for ever, and two units left linked would never be freed.
  companion->companion = unit;  // linked both ways: the reset must still end
  unit->companion = companion;
  auto target = fighter(51, 2);
  unit->inRangeTargets = {target};
  engine::RefPtr<BuffObj> ending = engine::create<BuffObj>();
  engine::RefPtr<BuffObj> lasting = engine::create<BuffObj>();
  engine::WeakRef<BuffObj> endingRef(ending.get()), lastingRef(lasting.get());
  // The lists store plain pointers, so each place in a list needs a reference of its own. The
  // ending status sits in both lists and is retained twice, the lasting one once.
  for (BuffObj* status : {ending.get(), lasting.get(), ending.get()}) status->retain();
  unit->buffs = {ending.get(), lasting.get()};
  unit->buffsToRemove = {ending.get()};
  // From here the retained references are the only ones left; if the reset misses a list, the weak
  // references below stay set.
  ending = lasting = nullptr;
  unit->addDeathcallLabel();
  companion = nullptr;

  // A running action holds its animation, which would keep the idle animation alive after the
  // reset.
  unit->bodySprite->stopAllActions();
  unit->resetThisUnit();
  drain();
  EXPECT_FALSE(unit->companion);
  EXPECT_FALSE(companionRef) << "the companion was the unit's to let go";
  EXPECT_FALSE(companionMove) << "and it let go of its own animations";
  EXPECT_FALSE(weapon);
  EXPECT_FALSE(idle);
  EXPECT_EQ(unit->getEquipItemCount(), 0);
  EXPECT_TRUE(unit->inRangeTargets.empty());
  EXPECT_TRUE(unit->buffs.empty());
  EXPECT_TRUE(unit->buffsToRemove.empty());
  EXPECT_FALSE(endingRef) << "each list gave back its reference";
  EXPECT_FALSE(lastingRef);
  EXPECT_FALSE(unit->deathCallLabel);
  for (const auto& slot : unit->skillAnimations) EXPECT_FALSE(slot[2]);
  EXPECT_FALSE(unit->faceAnimation);
  EXPECT_FALSE(unit->conditionAnimations[4]);
  EXPECT_TRUE(unit->bodySprite) << "the display parts stay until the node goes";

  unit->resetThisUnit();  // harmless again
}

TEST_F(UnitNodeTest, DestroyingAUnitWithItsLabelAndItems) {
  engine::WeakRef<Unit> gone;
  {
    // The inner scope drops the only strong reference held here. The weak one outside must then
    // turn empty, which it would not if the label or an item held the unit in turn.
    auto unit = fighter(1);
    unit->setUnitDataInfo(soldierRecord());
    unit->addDeathcallLabel();
    gone = unit.get();
  }
  drain();
  EXPECT_FALSE(gone);
}

}  // namespace
