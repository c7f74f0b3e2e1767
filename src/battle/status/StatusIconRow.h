#pragma once
// Where a unit's status icons stand: a row over its head, 12 points apart, centred on the statuses
// present when the row was last laid out.
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"

namespace statusicons {

inline constexpr float kSpacing = 12.f;
inline constexpr int kFirstDepth = 10;

// The statuses present: entries of buffs minus those waiting for removal.
inline int presentCount(const Unit* unit) {
  return static_cast<int>(unit->buffs.size()) - static_cast<int>(unit->buffsToRemove.size());
}

// The row's height over the unit: the whole part of 60 x spriteScale + 18.
inline float rowY(const Unit* unit) { return static_cast<float>(static_cast<int>(60.f * unit->spriteScale + 18.f)); }

inline void place(BuffObj* status, float x0, float y, int index) {
  if (!status->iconSprite) return;
  status->iconSprite->setPosition(x0 + kSpacing * static_cast<float>(index), y);
  status->iconSprite->setLocalZOrder(kFirstDepth + index);
}

}  // namespace statusicons
