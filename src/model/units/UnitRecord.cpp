// A stored unit record copied into a live unit.
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"

void Unit::setUnitDataInfo(const UnitDataInfo& record) {
  customName = record.customName;
  isJoined = record.isJoined;
  reservedFlag = record.reservedFlag;
  rebirthCount = record.rebirthCount;
  classChangeCount = record.classChangeCount;
  conditionTimer = record.conditionTimer;
  grade = record.grade;
  conditionLife = record.conditionLife;
  exp = record.exp;
  bestDps = record.bestDps;
  totalKills = record.totalKills;
  bonusStats = record.bonusStats;
  classLevels = record.classLevels;

  for (size_t slot = 0; slot < equipment.size(); ++slot) {
    equipment[slot].reset();
    // The stored form may turn out empty (a bad record, an item without a picture): the slot stays so.
    engine::RefPtr<Item> item = createWith<Item>(&Item::initWithItemDataInfo, record.equipment[slot], false);
    if (item && item->part != 0) equipment[slot] = item;
  }

  // The class table and the stat computation make the class and passive lists.
  clearBattleMacroList();
  learnedSkills = record.learnedSkills;
  inheritedSkills = record.inheritedSkills;
  activeSkills = record.activeSkills;
  appendMacroEntries(inheritedSkills, true);
  appendMacroEntries(learnedSkills, false);
  enableActiveEntries();
  sortBattleMacro();
  saveActiveSkillList();
  setUnitBattleStat(false);
}
