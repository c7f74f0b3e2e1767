// Experience, levels and their price, and what a unit is worth in experience, orbs and crystals.
#include <algorithm>
#include <cmath>

#include "model/units/Unit.h"
#include "model/units/UnitNumbers.h"

namespace {

constexpr float kExpPerLevelStep = 12.75f;
constexpr double kExpExponent = 1.25;
constexpr int kFirstNonFighterClass = 92;  // towers and mines pay a flat 1 experience

// Experience needed to leave level `level` at a class rank, each step in the precision the game was
// balanced with, the truncation held to the int32 range.
double maxExpAt(int64_t level, int classRank) {
  const float steps = static_cast<float>(level + 1) * kExpPerLevelStep;
  const float rankFactor = static_cast<float>(std::pow(static_cast<double>(classRank), kExpExponent));
  const int32_t t = saturateToInt32(steps * rankFactor);
  return std::floor(static_cast<float>(std::pow(static_cast<double>(t), kExpExponent)));
}

}  // namespace

double Unit::getCurrentMaxExp() const { return maxExpAt(level, classRank); }

double Unit::getLevelUpgadeCost(int level, int classRank, int count) {
  double sum = 0;
  for (int64_t i = 0; i < count; ++i) sum += maxExpAt(level + i, classRank);
  return std::floor(static_cast<float>(sum));
}

void Unit::setLevelUp(int count) {
  level = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(level) + count, kMaxLevel));
  // Class levels and bonus growth take the whole count, even past the level cap.
  if (isPlayerClass(classId)) classLevels[classId - 1] = saturatedSum(classLevels[classId - 1], count);
  const float steps = static_cast<float>(count);
  for (size_t i = 0; i < bonusStats.size(); ++i) {
    bonusStats[i] = std::min(std::fmaf(steps, growthRates[i], bonusStats[i]), i == 0 ? kMaxBonusHp : kMaxBonusOther);
  }
  setUnitBattleStat(false);
  updateHpBar();
}

int Unit::setExpValue(double amount) {
  exp += amount;
  totalExp += amount;
  int levels = 0;
  // A maximum of 0 (a class rank of 0) or an infinite amount would never be used up.
  while (maxExp > 0 && std::isfinite(exp) && exp >= maxExp) {
    exp -= maxExp;
    setLevelUp(1);
    ++levels;
  }
  return levels;
}

int Unit::getCurrentClassLevel() const { return isPlayerClass(classId) ? classLevels[classId - 1] : level; }

double Unit::experienceWorth() const {
  const float rankLevels = static_cast<float>(saturatedProduct(classRank, level)) * 0.125f;
  return classValue + std::max(0.f, rankLevels);
}

double Unit::getExpPerDamage(double damage) const {
  if (classId >= kFirstNonFighterClass) return 1.0;
  const double share = std::min(maxHp < 1 ? damage : damage / maxHp, 1.0);
  double value = share * experienceWorth();
  if (!isAlive) value *= 2;
  return std::max(value, 1.0);
}

double Unit::getExpForAllUnit(int count) const {
  if (classId >= kFirstNonFighterClass) return 1.0;
  return std::max(experienceWorth() / 10 / (count > 0 ? count : 1), 1.0);
}

void Unit::processExchangeOrbValue() {
  double value = 0;
  for (int c = 1; c <= 25; ++c) {
    value += static_cast<float>(saturatedProduct(classLevels[c - 1], getUnitRatio(c))) * 14.75f;
  }
  // Each bonus term in single precision, their sum in double; only the sword attack bonus counts.
  double bonusPart = bonusStats[0] / 7.25f;
  bonusPart += bonusStats[1] * 2.25f;
  for (size_t i = 5; i <= 8; ++i) bonusPart += bonusStats[i] * 7.25f;
  bonusPart += bonusStats[9] * 225.f;
  value += bonusPart;
  for (const auto& entry : battleMacro) value += entry->orbPrice / 1525;
  orbValue = std::floor(static_cast<float>(value));
}

void Unit::processExchangeCrystalValue() {
  const double levelPart = static_cast<float>(saturatedProduct(level, classRank)) * 0.12f;
  const double rebirthFactor = std::fmaf(static_cast<float>(std::min(rebirthCount, 100)), 0.001f, 1.f);
  double value = (levelPart + 30.0) * rebirthFactor;
  for (const auto& entry : battleMacro) {
    if (!entry->inherited) value += entry->orbPrice / 2750;
  }
  crystalValue = std::floor(static_cast<float>(value));
}

void Unit::processRebirthEvent() {
  level = 1;
  exp = 0;
  classLevels = {};
  if (isPlayerClass(classId)) classLevels[classId - 1] = 1;
  learnedSkills.clear();
  rebirthCount = saturatedSum(rebirthCount, 1);

  clearBattleMacroList();
  appendMacroEntries(inheritedSkills, true);
  enableActiveEntries();
  sortBattleMacro();
  saveActiveSkillList();
  setUnitBattleStat(false);
}
