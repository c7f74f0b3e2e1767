#pragma once
// Small helpers the skill and status code of the board share: battle time, saturated integer
// amounts, and the chest point missiles fly from and to.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Geometry.h"
#include "model/data/DataManager.h"
#include "model/units/Unit.h"

namespace battletime {

// A battle duration: `seconds` times the battle speed (0.5 at fast speed).
inline float scaled(float seconds) { return seconds * DataManager::getInstance()->battleSpeed; }

// The whole part of an amount, saturated to the 32-bit range.
inline int32_t wholeInt(double amount) {
  const double whole = std::floor(amount);
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(whole);
}

// A unit's chest: its position lifted by 24 points.
inline engine::Vec2 chest(const Unit* unit) { return unit->getPosition() + engine::Vec2(0, 24); }

}  // namespace battletime
