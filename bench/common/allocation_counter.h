#pragma once
// Counts heap allocations made through operator new anywhere in this benchmark executable, so that a
// benchmark can report how many its measured loop makes.
#include <cstdint>

namespace bench {

uint64_t allocationCount();

}  // namespace bench
