#pragma once
// What the damaging global skills share: the power table the main screen writes per side and slot,
// and who they can hurt.
#include <cstddef>

#include "battle/board/GlobalSkillTally.h"
#include "model/units/Unit.h"

namespace global_skill {

// Slots of the global skills in the board's tables (SkillInfo::globalSkillIds in order).
constexpr int kAirshipSlot = 0;
constexpr int kDragonCardSlot = 3;
constexpr int kEarthquakeSlot = 5;
constexpr int kProminencesSlot = 6;
constexpr int kMeteorSlot = 7;

constexpr int kAirship = 71052;
constexpr int kDragonCard = 71056;
constexpr int kMiracle = 71064;
constexpr int kEarthquake = 71068;
constexpr int kProminences = 71069;
constexpr int kMeteor = 71070;

// The power of a slot for a side (1 the player's, 2 the opponent's): row side - 1 of the table,
// whichever skill reads it. A side outside 1 and 2 has no row and no power.
inline double power(const GlobalSkillTally& tally, int side, int slot) {
  if (side < 1 || side > 2 || slot < 0 || slot >= 8) return 0;
  return tally.globalSkillPower[static_cast<size_t>(side - 1)][static_cast<size_t>(slot)];
}

// Fighters a side's damaging global skill can hurt: on the board, alive, fighting for another side,
// and no tower or mine.
inline bool isVictim(const Unit& unit, int casterSide) {
  return unit.isExistUnit() && unit.isAlive && unit.currentSide != casterSide && unit.classId <= 91;
}

}  // namespace global_skill
