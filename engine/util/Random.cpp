/*
 * Turns 32-bit draws into integers and reals within bounds, and chooses the source that callers
 * get: the installed replacement, or else a shared engine made on first use. seed() acts on the
 * shared engine only.
 */
#include "engine/util/Random.h"

#include <cmath>
#include <memory>
#include <utility>

namespace engine {

int MersenneRandom::drawInt(int a, int b) {
  if (a > b) std::swap(a, b);
  const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  constexpr uint64_t span = uint64_t{1} << 32;
  uint64_t x = next32();
  if (n < span) {
    // Redraws the uneven tail so that each result is equally likely. For n = 6 the limit is
    // 4294967292, and the top four values are drawn again.
    const uint64_t limit = span - span % n;
    while (x >= limit) x = next32();
    x %= n;
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(x));
}

float MersenneRandom::drawFloat() { return floatFromBits(next32()); }

double MersenneRandom::drawDouble() {
  // Kept in a variable because C++ does not fix the order in which arguments are evaluated.
  const uint32_t first = next32();
  return doubleFromBits(first, next32());
}

double MersenneRandom::drawReal(double a, double b) {
  const double r = a + drawDouble() * (b - a);
  // Rounding can lift r to b; stepping down keeps b excluded.
  return a < b && r >= b ? std::nextafter(b, a) : r;
}

float MersenneRandom::drawRealFloat(float a, float b) {
  const float r = a + drawFloat() * (b - a);
  return a < b && r >= b ? std::nextafter(b, a) : r;
}

namespace {

std::unique_ptr<MersenneRandom> shared;
RandomSource* installed = nullptr;

MersenneRandom& sharedEngine() {
  if (!shared) shared = std::make_unique<MersenneRandom>(std::random_device{}());
  return *shared;
}

}  // namespace

void Random::seed(uint32_t s) {
  if (shared) {
    shared->seed(s);
  } else {
    shared = std::make_unique<MersenneRandom>(s);
  }
}

RandomSource* Random::install(RandomSource* replacement) { return std::exchange(installed, replacement); }

RandomSource& Random::source() { return installed ? *installed : sharedEngine(); }

}  // namespace engine
