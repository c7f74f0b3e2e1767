#pragma once
// The day change's own generator for shuffling the daily quests: the minimal-standard generator
// (multiplier 16807 modulo 2^31 - 1), apart from the shared engine so that a refresh never moves
// the battle's draws. Its seed can be given; by default it comes from the real-time clock.
#include <cstdint>
#include <vector>

class QuestShuffleRandom {
 public:
  static constexpr uint32_t MODULUS = 2147483647;
  static constexpr uint32_t MULTIPLIER = 16807;

  // The seed taken modulo 2^31 - 1, 0 replaced by 1.
  explicit QuestShuffleRandom(uint32_t seed);
  // The low 32 bits of the real-time clock in nanoseconds.
  static uint32_t clockSeed();

  // The next value, 1 to 2^31 - 2.
  uint32_t next();
  // A uniform draw from 0 to bound. Values of the top partial block of the generator's range are
  // drawn again, so that every result is equally likely.
  uint32_t upTo(uint32_t bound);

 private:
  uint32_t state_;
};

// Shuffles uniformly: each position i from 1 up swaps with a position drawn from 0 to i.
void shuffleQuestTypes(std::vector<int32_t>& types, QuestShuffleRandom& random);
