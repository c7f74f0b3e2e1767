// What an item sells for: a weighted sum of its values and a bonus for its passive.
#include <array>
#include <cmath>

#include "model/items/Item.h"

namespace {

// Weights of the values, each product added to the running total in one rounding.
constexpr float kPerLevel = 2.25f;
constexpr float kHpDivisor = 28.25f;
constexpr float kPerAttack = 1.25f;
constexpr float kPerDefence = 7.25f;
constexpr float kPerCritical = 225.f;
constexpr float kPerSpeed = 22800.f;
constexpr float kLowestPrice = 4.f;

// Passives first to last (closed) and what they add to the price.
struct PassiveBonus {
  int32_t first;
  int32_t last;
  float bonus;
};
constexpr std::array<PassiveBonus, 28> kPassiveBonuses = {{
    {73001, 73001, 23400}, {73002, 73002, 10000}, {73003, 73003, 48000}, {73004, 73005, 45000},
    {73006, 73006, 17200}, {73007, 73008, 1000},  {73009, 73009, 33500}, {73010, 73010, 42700},
    {73011, 73011, 24000}, {73012, 73012, 48500}, {73013, 73023, 15000}, {73024, 73025, 24000},
    {73026, 73026, 18000}, {73027, 73027, 34000}, {73028, 73028, 42000}, {73029, 73029, 65000},
    {73030, 73030, 33200}, {73031, 73031, 15600}, {73032, 73032, 52500}, {73033, 73033, 24600},
    {73034, 73034, 34200}, {73035, 73035, 35000}, {73036, 73036, 38500}, {73037, 73037, 27500},
    {73038, 73038, 32600}, {73039, 73039, 40000}, {73040, 73040, 52200}, {73041, 73045, 32000},
}};

float passiveBonus(int32_t passiveId) {
  for (const PassiveBonus& row : kPassiveBonuses) {
    if (passiveId >= row.first && passiveId <= row.last) return row.bonus;
  }
  return 0.f;
}

float asFloat(int32_t value) { return static_cast<float>(value); }

}  // namespace

double Item::itemPrice() const {
  float total = std::fmaf(asFloat(reqLevel), kPerLevel, 0.f);
  total += asFloat(hp) / kHpDivisor;
  total = std::fmaf(asFloat(attack), kPerAttack, total);
  for (int32_t value : defence) total = std::fmaf(asFloat(value), kPerDefence, total);
  total = std::fmaf(asFloat(critical), kPerCritical, total);
  total = std::fmaf(asFloat(speed), kPerSpeed, total);
  total += passiveBonus(passiveId);
  return total < kLowestPrice ? kLowestPrice : total;
}
