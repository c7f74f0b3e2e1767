#pragma once
#include <cstdint>

namespace engine {

// A particle system's own generator (xorshift32): what particles look like must never move the
// game's shared random sequence, so they draw from this instead.
class ParticleRandom {
 public:
  // A zero seed would stick at zero; it is replaced by a fixed odd value.
  explicit ParticleRandom(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A real in [-1, 1): the top 24 bits scaled, so that a variance spreads both ways.
  float minusOneToOne() { return static_cast<float>(next() >> 8) * 0x1p-23f - 1.f; }

 private:
  uint32_t state_;
};

}  // namespace engine
