/*
 * Draws repeatable pseudo-random numbers from a seed and uses them to shuffle a list of quest
 * types in place.
 */
#include "model/quests/QuestShuffle.h"

#include <utility>

#include "engine/util/Clock.h"

// A state of 0 would stay 0 through every multiplication, hence the replacement.
QuestShuffleRandom::QuestShuffleRandom(uint32_t seed) : state_(seed % MODULUS) {
  if (state_ == 0) state_ = 1;
}

uint32_t QuestShuffleRandom::clockSeed() { return static_cast<uint32_t>(engine::Clock::realTimeNanoseconds()); }

uint32_t QuestShuffleRandom::next() {
  state_ = static_cast<uint32_t>(static_cast<uint64_t>(state_) * MULTIPLIER % MODULUS);
  return state_;
}

uint32_t QuestShuffleRandom::upTo(uint32_t bound) {
  constexpr uint32_t kValues = MODULUS - 1;  // next() gives 1 to MODULUS - 1
  const uint32_t span = bound + 1;
  // For bound 3 the span is 4 and 2147483646 % 4 is 2, so the top 2 values are redrawn. The bound
  // must not exceed 2147483645.
  const uint32_t limit = kValues - kValues % span;
  uint32_t value = next() - 1;
  while (value >= limit) value = next() - 1;
  return value % span;
}

void shuffleQuestTypes(std::vector<int32_t>& types, QuestShuffleRandom& random) {
  for (size_t i = 1; i < types.size(); ++i) std::swap(types[i], types[random.upTo(static_cast<uint32_t>(i))]);
}
