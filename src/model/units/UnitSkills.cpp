// A unit's battle macro, its skill lists and the texts of skills and passives.
#include <algorithm>

#include "model/units/Unit.h"
#include "model/data/DataManager.h"

namespace {

// Distance from a name's text id to its explanation: passive 73040 is named by text 73040 and
// explained by text 74040.
constexpr int kExplainTextOffset = 1000;

bool contains(const std::vector<int32_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string text(int id) { return DataManager::getInstance()->getLocalStringData(id); }

}  // namespace

std::string Unit::getSkillName(int skillId) { return text(skillId); }
std::string Unit::getSkillExplain(int skillId) { return text(skillId + kExplainTextOffset); }
std::string Unit::getPassiveName(int passiveId) { return text(passiveId); }
std::string Unit::getPassiveExplain(int passiveId) { return text(passiveId + kExplainTextOffset); }

// Dearest first. The comparison has to stay strict: with >=, two entries of equal cost would each
// come before the other, which the sort does not allow.
bool Unit::sortBattleMacroList(const SkillInfo* a, const SkillInfo* b) { return a->skillCost > b->skillCost; }

bool Unit::sortSkillIndex(int a, int b) { return a > b; }

void Unit::sortBattleMacro() {
  // Stable, so that entries of equal cost keep their order on every standard library.
  std::stable_sort(battleMacro.begin(), battleMacro.end(),
                   [](const auto& a, const auto& b) { return sortBattleMacroList(a.get(), b.get()); });
}

// The passive list alone is not enough: a dead unit has no working passives, so a stat computation
// made while isAlive is false leaves their bonuses out.
bool Unit::isPassiveCheck(int passiveId) const {
  return isExistUnit() && isAlive && contains(passiveSkills, passiveId);
}

// The pointer belongs to battleMacro. It survives sorting, which moves the owning pointers and not
// the entries, but not clearBattleMacroList.
SkillInfo* Unit::getSkillInfoFromSkillIndex(int skillId) const {
  auto it = std::find_if(battleMacro.begin(), battleMacro.end(),
                         [skillId](const auto& entry) { return entry->skillId == skillId; });
  return it == battleMacro.end() ? nullptr : it->get();
}

void Unit::clearBattleMacroList() {
  // Dropped along with the entries, so that it cannot go on pointing at one that the clear
  // destroys.
  currentSkill = nullptr;
  decisionState = 1;
  battleMacro.clear();
}

bool Unit::isContainsBattleMacro(int skillId) const { return getSkillInfoFromSkillIndex(skillId) != nullptr; }

void Unit::checkClassOnlySkill(SkillInfo* entry) const { entry->classLocked = entry->isLockedForClass(classId); }

// Adds without looking for a duplicate; appendMacroEntries does that check before it calls.
SkillInfo* Unit::addBattleMacroEntry(int skillId) {
  battleMacro.push_back(std::make_unique<SkillInfo>(skillId));
  return battleMacro.back().get();
}

// The first list to bring an id decides its inherited mark. setUnitDataInfo passes the inherited
// skills first, so a skill that is in both lists counts as inherited.
void Unit::appendMacroEntries(const std::vector<int32_t>& ids, bool inherited) {
  for (int32_t id : ids) {
    if (isContainsBattleMacro(id)) continue;
    SkillInfo* entry = addBattleMacroEntry(id);
    entry->inherited = inherited;
    checkClassOnlySkill(entry);
  }
}

// Must run before saveActiveSkillList, which overwrites the activeSkills list read here. It only
// switches entries on and leaves the others as they are.
void Unit::enableActiveEntries() {
  // A locked entry cannot be switched on, whatever the stored list says.
  for (auto& entry : battleMacro) {
    if (contains(activeSkills, entry->skillId) && !entry->classLocked) entry->enabled = true;
  }
}

// The ids are stored in macro order, so after sortBattleMacro the list runs from the dearest skill
// to the cheapest. Locked entries drop out of it.
void Unit::saveActiveSkillList() {
  activeSkills.clear();
  for (const auto& entry : battleMacro) {
    if (entry->enabled && !entry->classLocked) activeSkills.push_back(entry->skillId);
  }
}

void Unit::setResetMacro() {
  clearBattleMacroList();
  addBattleMacroEntry(kBasicAttack)->enabled = true;
}

// The class skills are added already switched on, next to the basic attack. The sort comes before
// the save so that activeSkills gets the sorted order.
void Unit::setBestMacro() {
  clearBattleMacroList();
  addBattleMacroEntry(kBasicAttack)->enabled = true;
  for (int32_t id : classSkills) {
    learnedSkills.push_back(id);
    addBattleMacroEntry(id)->enabled = true;
  }
  sortBattleMacro();
  saveActiveSkillList();
}

int Unit::getEquipItemCount() const {
  return static_cast<int>(std::count_if(equipment.begin(), equipment.end(), [](const auto& item) { return item.get() != nullptr; }));
}
