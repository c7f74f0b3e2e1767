#pragma once
// The fixed skill table, one row per skill id that has values of its own.
#include <cstdint>

// Columns in the order the rows are written in, which is not SkillInfo's field order.
struct SkillRow {
  int32_t skillId;
  int32_t skillClass;
  int32_t learnLevel;
  int32_t skillCost;
  int32_t etherCost;
  int32_t damageKind;
  int32_t classRestriction;
  int32_t appliedStatus;
  int32_t orbPrice;
  int32_t crystalPrice;
  int32_t targetCondition;
  int32_t targetParam;
  float range;
  float damageMultiplier;
  float cooldown;
};

// The id's own row, or nullptr when it has none.
const SkillRow* findSkillRow(int skillId);
// The row of every id without one of its own (its skillId is 0; the record keeps the id asked for).
const SkillRow& defaultSkillRow();
