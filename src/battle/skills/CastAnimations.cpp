/*
 * Picks the animation a skill cast plays, from a table of skill code ranges. castAnimationFor
 * takes the first row whose range holds the code, and that row gives one animation to the classes
 * it lists and another to the rest. A last step turns charge and throw into a plain attack for
 * classes without those frames. A code found in no row plays the attack too. Nothing is kept
 * between calls, so the answer depends on the code and the class alone.
 */
#include "battle/skills/CastAnimations.h"

#include <array>

namespace {

constexpr int32_t kLastClassWithCastFrames = 49;

// Codes first to last play `special` for the listed classes (0 after the last; none listed means
// every class) and `otherwise` for the rest.
struct CastRow {
  int32_t first;
  int32_t last;
  CastAnimation special;
  std::array<int32_t, 2> classes;
  CastAnimation otherwise;
};

using CA = CastAnimation;
constexpr std::array<int32_t, 2> kEveryClass{0, 0};

// The rows are not sorted by code, but their ranges do not overlap, so their order has no effect.
// A new row that overlaps an earlier one would be hidden by it for the shared codes. The size has
// to grow with the rows.
constexpr std::array<CastRow, 25> kCastRows = {{
    {71004, 71004, CA::Skill0, {3, 0}, CA::Attack},  // scout
    {71005, 71005, CA::Throw, kEveryClass, CA::Throw},   {71022, 71022, CA::Throw, kEveryClass, CA::Throw},
    {71007, 71007, CA::Charge, kEveryClass, CA::Charge}, {71009, 71011, CA::Charge, kEveryClass, CA::Charge},
    {71013, 71014, CA::Charge, kEveryClass, CA::Charge}, {71017, 71020, CA::Charge, kEveryClass, CA::Charge},
    {71024, 71024, CA::Charge, kEveryClass, CA::Charge}, {71031, 71031, CA::Charge, kEveryClass, CA::Charge},
    {71035, 71037, CA::Charge, kEveryClass, CA::Charge}, {71042, 71042, CA::Charge, kEveryClass, CA::Charge},
    {71044, 71049, CA::Charge, kEveryClass, CA::Charge}, {71053, 71056, CA::Charge, kEveryClass, CA::Charge},
    {71058, 71059, CA::Charge, kEveryClass, CA::Charge}, {71061, 71070, CA::Charge, kEveryClass, CA::Charge},
    {71008, 71008, CA::Skill0, {4, 0}, CA::Charge},    // thief
    {71012, 71012, CA::Skill1, {9, 0}, CA::Attack},    // knight
    {71021, 71021, CA::Skill2, {9, 76}, CA::Attack},   // knight, kentauros
    {71025, 71028, CA::Attack, {11, 0}, CA::Throw},    // alchemist
    {71029, 71029, CA::Skill1, {12, 0}, CA::Attack},   // templeKnight
    {71030, 71030, CA::Skill0, {12, 0}, CA::Attack},   // templeKnight
    {71043, 71043, CA::Skill0, {16, 0}, CA::Throw},    // assassin
    {71050, 71052, CA::Skill0, {19, 0}, CA::Charge},   // meister
    {71057, 71057, CA::Skill0, {21, 22}, CA::Attack},  // holyKnight, shadowKnight
    {71060, 71060, CA::Skill3, {22, 0}, CA::Attack},   // shadowKnight
}};

bool lists(const std::array<int32_t, 2>& classes, int classId) {
  if (classes == kEveryClass) return true;
  for (int32_t id : classes) {
    // A 0 in the list is an unused slot, not a class, so class id 0 matches only the rows for
    // every class.
    if (id != 0 && id == classId) return true;
  }
  return false;
}

}  // namespace

CastAnimation castAnimationFor(int code, int classId) {
  CastAnimation chosen = CastAnimation::Attack;
  for (const CastRow& row : kCastRows) {
    if (code < row.first || code > row.last) continue;
    chosen = lists(row.classes, classId) ? row.special : row.otherwise;
    break;
  }
  // Has to follow the row choice, since either of a row's animations can be charge or throw. Class
  // 76 casting 71007 gets Charge and falls back to Attack, but casting 71021 it keeps Skill2,
  // which is not checked here.
  const bool needsCastFrames = chosen == CastAnimation::Charge || chosen == CastAnimation::Throw;
  if (needsCastFrames && classId > kLastClassWithCastFrames) return CastAnimation::Attack;
  return chosen;
}
