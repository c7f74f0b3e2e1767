/*
 * Advances one shared state per draw; srand() prefers the pinned seed.
 */
#include "engine/util/CRandom.h"

namespace engine {

uint32_t CRandom::state_ = 1;
std::optional<uint32_t> CRandom::pinned_;

int CRandom::rand() {
  // From state 1 this gives 1103527590, so the first draw is 16838.
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ >> 16) & 0x7fff);
}

void CRandom::srand(uint32_t seed) { state_ = pinned_.value_or(seed); }

void CRandom::pinSeed(uint32_t seed) {
  pinned_ = seed;
  state_ = seed;
}

void CRandom::unpinSeed() { pinned_.reset(); }

}  // namespace engine
