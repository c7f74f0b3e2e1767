#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// A stand-in for the C library's rand()/srand(), the same on every system: the linear congruential
// generator of the POSIX rand() example, state = state * 1103515245 + 12345 (mod 2^32), each draw
// returning bits 16..30 of the new state, so RAND_MAX is 32767. The state starts at 1, as rand()'s
// does before any srand(). Main thread only.
class CRandom {
 public:
  static constexpr int RAND_MAX_VALUE = 32767;
  static int rand();
  static void srand(uint32_t seed);
  // A pinned seed (--seed) makes every srand() restart the sequence from it, whatever it is given,
  // so that a run seeded on the command line is reproducible. Pinning seeds at once.
  static void pinSeed(uint32_t seed);
  static void unpinSeed();

 private:
  static uint32_t state_;
  static std::optional<uint32_t> pinned_;
};

}  // namespace engine
