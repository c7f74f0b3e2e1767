// Applying the class table to a unit, and the look-ups by class id.
#include <array>

#include "model/units/Unit.h"
#include "model/units/UnitClassTable.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kClassNameTextBase = 30000;
constexpr int kAirPlaneClass = 26;  // a sprite key only, with no class row
constexpr int kKeylessMonster = 57;  // its static key look-up answers "soldier", not its own key
constexpr int kRunAndReturnFrames = 4;

constexpr std::array<const char*, 6> kRankImageNames = {"grade_c.png",  "grade_b.png",  "grade_a.png",
                                                        "grade_s.png",  "grade_ss.png", "grade_sss.png"};

template <size_t N>
std::vector<int32_t> listUntilZero(const std::array<int32_t, N>& ids) {
  std::vector<int32_t> list;
  for (int32_t id : ids) {
    if (id == 0) break;
    list.push_back(id);
  }
  return list;
}

}  // namespace

void Unit::setClassAttribute() {
  const UnitClassIdentity* row = findClassIdentity(classId);
  if (!row) return;
  className = row->displayName ? row->displayName : getUnitInfoName(classId);
  unitKey = row->unitKey;
  attackKind = row->attackKind;
  equipKind = row->equipKind;
  attackRange = row->attackRange;
  spriteScale = row->spriteScale;
  isBoss = row->isBoss;
  yOffset = row->yOffset;
  const UnitClassAnimations* animations = findClassAnimations(classId);
  if (animations) skillFrameDelays = animations->frameDelays;
  classSkills = listUntilZero(row->classSkills);
  // Monsters carry their listed passives only until the first stat computation empties the list:
  // they wear no items to refill it, so none is in force in battle.
  passiveSkills = listUntilZero(row->passives);
  noteSearchChange();

  // The special skill animations take the frame delays set above; previews show none of them.
  if (!animations || isSimple) return;
  for (int slot = 0; slot < static_cast<int>(animations->skillFrames.size()); ++slot) {
    if (animations->skillFrames[slot] > 0) setInitSkillAnimation(slot, animations->skillFrames[slot]);
  }
  if (animations->runAndReturn) {
    setInitSkillExRunnig(0, kRunAndReturnFrames);
    setInitSkillExReturn(0, kRunAndReturnFrames);
  }
  if (animations->jumpVariant >= 0) setInitSkillExJump(animations->jumpVariant == 1);
}

void Unit::resetParam() {
  critical = 1;
  defence = {};
  starCount = 1;
  passiveSkills.clear();

  // A class without a row keeps what it has, with defences 0 and critical 1.
  double baseHp = hp;
  double baseAtk = attack;
  std::array<int32_t, 4> baseDefence{};
  int32_t baseCritical = 1;
  if (const UnitClassStats* row = findClassStats(classId)) {
    speed = row->speed;
    classRank = row->classRank;
    classValue = row->classValue;
    starCount = row->starCount;
    baseHp = row->hitPoints;
    baseAtk = row->attack;
    baseDefence = row->defence;
    baseCritical = row->critical;
  }
  if (const UnitClassGrowth* growth = findClassGrowth(classId)) growthRates = growth->rates;

  const float m = gradeMultiplier(grade);
  const double wideM = m;
  hp = maxHp = baseMaxHp = baseHp * wideM;
  attack = baseAttack = baseAtk * wideM;
  for (size_t i = 0; i < defence.size(); ++i) {
    defence[i] = static_cast<int32_t>(m * static_cast<float>(baseDefence[i]));
  }
  critical = static_cast<int32_t>(m * static_cast<float>(baseCritical));
  for (float& rate : growthRates) rate = m * rate;
  skillCapacity = rebirthCount + 30;
}

std::string Unit::getUnitClassName(int classId) {
  if (classId == kAirPlaneClass) return "airPlane";
  const bool keyed = (classId >= 2 && classId <= 25) || (classId >= 51 && classId <= 86);
  if (keyed && classId != kKeylessMonster) return findClassIdentity(classId)->unitKey;
  return "soldier";
}

std::string Unit::getUnitInfoName(int classId) {
  return DataManager::getInstance()->getLocalStringData(kClassNameTextBase + classId);
}

int Unit::getUnitRatio(int classId) {
  return isPlayerClass(classId) ? findClassStats(classId)->classRank : 2;
}

int Unit::getUnitStartCount(int classId) {
  return isPlayerClass(classId) ? findClassStats(classId)->starCount : 1;
}

std::string Unit::getRankImageName(int grade) {
  return grade >= 0 && grade < static_cast<int>(kRankImageNames.size()) ? kRankImageNames[grade] : "";
}
