#pragma once
#include <cstddef>

namespace engine {

// Where actions live. Units start several actions a second each (a swing, its callbacks, the idle
// loop after it) and drop them as soon as they end, so freed blocks are kept on a list per size,
// 16 bytes apart, and handed out again: once a board has reached its busiest moment, starting an
// action takes nothing from the heap. Blocks larger than the biggest size go to the heap as usual.
// Main thread only, as every action is. Under AddressSanitizer a block on a list is poisoned, so a
// freed action that is touched is still reported.
class ActionPool {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 512;

  static void* take(std::size_t size);
  static void give(void* block, std::size_t size) noexcept;
  // Blocks of that size waiting on the list (0 for sizes past kLargest); for tests.
  static std::size_t spare(std::size_t size);
};

}  // namespace engine
