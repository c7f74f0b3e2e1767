#pragma once
// Another player's units come from a snapshot the server hands on unchecked. Before one is built, its
// record is held to what the game's tables know: a unit of an unknown class, grade or level is dropped;
// a skill or passive id no table has is left out of its list; an item that does not fit its slot or
// the item table is taken off (the slot left empty).
#include "model/player/Records.h"

// The most units an opponent fields, as many as a roster holds.
inline constexpr size_t kMaxOpponentUnits = 32;

// False when the unit must be dropped; otherwise the record is fit to build a unit from.
bool checkOpponentUnit(UnitDataInfo& unit);
