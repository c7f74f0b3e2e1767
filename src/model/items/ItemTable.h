#pragma once
// The fixed table new items are rolled from: per part and item number, the table level, the weapon
// family or accessory kind, and the ranges of the stats.
#include <array>
#include <cstdint>
#include <span>

// A closed draw range; a blank one (high below low) draws nothing and leaves the stat 0.
struct ItemRoll {
  int32_t low = 0;
  int32_t high = -1;
  constexpr bool drawn() const { return high >= low; }
};

struct ItemGenRow {
  int32_t level = 0;  // the required level at grade 1
  int32_t kind = 0;   // weapon family 1 to 10, accessory kind 31 to 33, else 0
  ItemRoll hp;
  ItemRoll attack;
  std::array<ItemRoll, 4> defence{};  // heads and bodies: sword, staff, bow, bomb
  ItemRoll oneDefence;                // accessories: one of the four, drawn
  ItemRoll critical;
  ItemRoll speed;
  int32_t fixedSpeed = 0;
  int32_t passiveId = 0;
};

// The row of item number n of a part (1 to 4), or null.
const ItemGenRow* findItemGenRow(int part, int n);
