// The unit record of the save file.
#include "model/player/Records.h"
#include "model/save/SaveFormatValues.h"

namespace {

// Level-ups cap the bonus stats, and the file caps what it writes above those caps.
constexpr float kHpCap = 20000000.0f;
constexpr float kOtherCap = 3000000.0f;
constexpr int32_t kHpCapWritten = 2000000000;
constexpr int32_t kOtherCapWritten = 300000000;

constexpr size_t kReservedUnitValues = 99;
constexpr int32_t kConditionTimerOnLoad = 600;

}  // namespace

// Writes the fields in the order SaveReader::unit takes them. No record length is stored, so the
// reader finds the end of a unit only through the counts inside it.
void SaveWriter::unit(const UnitDataInfo& u) {
  for (int32_t v : {u.classId, u.unitId, u.level, u.grade, u.rebirthCount, u.classChangeCount}) value(v);
  flag(u.isAlive);
  flag(u.isJoined);
  flag(u.reservedFlag);
  pair(u.bestDps);
  pair(u.totalKills);
  pair(u.exp);
  pair(u.hp);
  value(u.reviveCountdown);
  value(u.conditionLife);
  zeros(kReservedUnitValues);
  for (size_t i = 0; i < u.bonusStats.size(); ++i) {
    const float cap = i == 0 ? kHpCap : kOtherCap;
    // A first stat of 25000000 times 100 would not fit an int32; it is written as 2000000000 and
    // reads back as 20000000, the cap itself.
    if (u.bonusStats[i] > cap) {
      value(i == 0 ? kHpCapWritten : kOtherCapWritten);
    } else {
      hundredths(u.bonusStats[i]);
    }
  }
  for (int32_t level : u.classLevels) value(level);
  for (const auto* skills : {&u.classSkills, &u.learnedSkills, &u.inheritedSkills, &u.activeSkills,
                             &u.passiveSkills}) {
    list(*skills);
  }
  value(static_cast<int32_t>(u.buffs.size()));
  for (const BuffDataInfo& buff : u.buffs) {
    value(buff.buffType);
    value(buff.buffSeconds);
  }
  for (const ItemDataInfo& slot : u.equipment) {
    // An empty slot still fills the 14 values of an item, whatever its other fields hold, so what
    // follows keeps its place.
    if (slot.part == 0) {
      zeros(14);
    } else {
      item(slot);
    }
  }
  text(u.customName);
}

// Runs to its end even when the values give out, filling the rest with zeros or empty lists, so
// the caller must test failed() before relying on the unit.
UnitDataInfo SaveReader::unit() {
  UnitDataInfo u;
  u.classId = value();
  u.unitId = value();
  u.level = value();
  u.grade = value();
  u.rebirthCount = value();
  u.classChangeCount = value();
  u.isAlive = flag();
  u.isJoined = flag();
  u.reservedFlag = flag();
  u.bestDps = pair();
  u.totalKills = pair();
  u.exp = pair();
  u.hp = pair();
  u.reviveCountdown = value();
  u.conditionLife = value();
  skip(kReservedUnitValues);
  // The sizes of bonusStats and classLevels are part of the layout. Changing either shifts all
  // that follows and also alters the fixed part counted in kMinUnitValues.
  for (float& stat : u.bonusStats) stat = hundredths();
  for (int32_t& level : u.classLevels) level = value();
  for (auto* skills : {&u.classSkills, &u.learnedSkills, &u.inheritedSkills, &u.activeSkills,
                       &u.passiveSkills}) {
    *skills = list();
  }
  // A status takes two values: with five left, a count of 2 passes and 3 fails.
  const size_t buffCount = count(2);
  for (size_t i = 0; i < buffCount; ++i) {
    BuffDataInfo buff;
    buff.buffType = value();
    buff.buffSeconds = value();
    u.buffs.push_back(buff);
  }
  for (ItemDataInfo& slot : u.equipment) slot = item();
  u.customName = text();
  // Neither the timer nor the sort index is in the file, so each loaded unit starts with these.
  u.conditionTimer = kConditionTimerOnLoad;
  u.sortIndex = 0;
  return u;
}
