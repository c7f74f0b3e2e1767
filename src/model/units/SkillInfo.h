#pragma once
// One skill's parameters, filled from its id by the fixed skill table. A unit owns one per battle
// macro entry and changes only the live fields (flags, etherCost, cooldownNeeded, cooldownProgress).
#include <array>
#include <cstdint>

struct SkillRow;

struct SkillInfo {
  bool enabled;
  bool classLocked;
  bool inherited;
  int32_t etherCost;
  int32_t baseEtherCost;
  int32_t skillId;
  int32_t learnLevel;
  int32_t skillClass;
  int32_t skillCost;
  int32_t damageKind;
  int32_t classRestriction;
  int32_t appliedStatus;
  int32_t orbPrice;
  int32_t crystalPrice;
  int32_t targetCondition;
  int32_t targetParam;
  float range;
  float damageMultiplier;
  float cooldownProgress;
  float cooldownNeeded;
  float baseCooldown;

  // Never fails: an id without a row of its own gets the default row and keeps its id.
  explicit SkillInfo(int id);

  // Whether the id has a row of its own (70000 and 71001 to 71084).
  static bool hasTableRow(int skillId);

  // The global skills in their slot order; a slot is the index into this list.
  static constexpr std::array<int32_t, 8> globalSkillIds = {71052, 71054, 71055, 71056,
                                                            71064, 71068, 71069, 71070};
  // The slot 0 to 7 of a global skill, -1 for every other id.
  static int globalSkillSlot(int skillId);

  bool isGlobalSkill() const { return classRestriction == 4; }
  // The class restriction rule: what classLocked becomes on a unit of the given class.
  bool isLockedForClass(int classId) const;

 private:
  SkillInfo(int id, const SkillRow& row);
};
