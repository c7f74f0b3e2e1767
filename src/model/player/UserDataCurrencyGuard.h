#pragma once
// The guard against tampering in memory for the three currencies and the dungeon floor: their
// values are held only under a mask drawn from the system's random device, so a memory scanner
// finds no plain copy to change. The mask never comes from the game's shared random engine (that
// would shift every later draw) and never reaches a save file or a snapshot.
#include <array>
#include <cstddef>
#include <cstdint>

class CurrencyGuard {
 public:
  enum class Slot { Gold, Orbs, Crystals, DungeonCount };

  CurrencyGuard();

  // Draws new masks; the held values stay as they are.
  void newMask();
  double get(Slot slot) const;
  void set(Slot slot, double value);

 private:
  static constexpr size_t kSlots = 4;
  std::array<uint64_t, kSlots> masks_{};
  std::array<uint64_t, kSlots> masked_{};
};
