#pragma once
// Counts heap allocations made through operator new in this benchmark executable, so that a frame
// benchmark can report how many one board frame makes.
#include <cstdint>

namespace bench {

uint64_t allocationCount();

}  // namespace bench
