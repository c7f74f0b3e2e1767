#pragma once
#include <cstdint>
#include <random>

namespace engine {

// What game code draws. The shared engine forwards to one of these, so tests can put a scripted one
// in its place.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer in the closed range [a, b] (bounds given the other way round are swapped).
  virtual int drawInt(int a, int b) = 0;
  // A real in [0, 1), never 1.
  virtual float drawFloat() = 0;
  virtual double drawDouble() = 0;
  // a + u (b - a) for a drawn u in [0, 1), kept below b when a < b (rounding could reach b).
  virtual double drawReal(double a, double b) = 0;
  virtual float drawRealFloat(float a, float b) = 0;
};

// A 32-bit Mersenne Twister with our own documented mappings, on purpose not the standard library's
// distributions (whose results differ between libraries), so that a seed plays the same everywhere:
// - drawInt(a, b): n = b - a + 1 values. Draw x (32 bits) until x < 2^32 - (2^32 mod n), then
//   a + x mod n: unbiased. Every call takes at least one draw, also when a == b (one value), so the
//   engine's position never depends on whether a range happens to be degenerate. For the full 32-bit
//   range, a + x.
// - drawFloat: the top 24 bits of one draw times 2^-24.
// - drawDouble: the top 27 bits of a first draw and the top 26 bits of a second one, as a 53-bit
//   integer times 2^-53.
// - drawReal / drawRealFloat: from drawDouble / drawFloat; a result that rounds to b is moved to the
//   largest value below it.
class MersenneRandom : public RandomSource {
 public:
  explicit MersenneRandom(uint32_t seed) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  uint32_t next32() { return static_cast<uint32_t>(engine_()); }

  // The float and double mappings of raw 32-bit draws.
  static float floatFromBits(uint32_t x) { return static_cast<float>(x >> 8) * 0x1p-24f; }
  static double doubleFromBits(uint32_t first, uint32_t second) {
    return static_cast<double>((uint64_t{first >> 5} << 26) | (second >> 6)) * 0x1p-53;
  }

  int drawInt(int a, int b) override;
  float drawFloat() override;
  double drawDouble() override;
  double drawReal(double a, double b) override;
  float drawRealFloat(float a, float b) override;

 private:
  std::mt19937 engine_;
};

// The game's one shared random engine: a MersenneRandom created on first use and seeded from the
// system's random device unless seed() came first (tests, --seed). seed() always reaches the shared
// engine, also while another source stands in for it. Main thread only.
class Random {
 public:
  static void seed(uint32_t s);
  static int intInRange(int a, int b) { return source().drawInt(a, b); }
  static float float01() { return source().drawFloat(); }
  static double double01() { return source().drawDouble(); }
  static double realInRange(double a, double b) { return source().drawReal(a, b); }
  static float floatInRange(float a, float b) { return source().drawRealFloat(a, b); }

  // Puts another source in the shared engine's place and returns the one it replaces (null when it
  // was the shared engine); null puts the shared engine back.
  static RandomSource* install(RandomSource* replacement);
  static RandomSource& source();
};

}  // namespace engine
