#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"

using namespace engine;
using engine::testing::ScriptedRandom;

// The raw outputs of a 32-bit Mersenne Twister seeded with 5489 begin 3499211612, 581869302,
// 3890346734, 3586334585, 545404204, 4161255391, 3922919429, 949333985; the values below follow from
// them through the documented mappings.
TEST(RandomEngine, MappingPinnedByGoldenValues) {
  // Each check below consumes the next raw outputs, so adding, removing or moving one changes the
  // values expected after it.
  Random::seed(5489);
  EXPECT_EQ(Random::intInRange(0, 9), 2);    // 3499211612 mod 10
  EXPECT_EQ(Random::intInRange(1, 6), 1);    // 1 + 581869302 mod 6
  // Dropping 8 of the 32 bits leaves 24, which is what a float holds exactly.
  EXPECT_EQ(Random::float01(), 15196666 * 0x1p-24f);  // 3890346734 >> 8
  // A double takes two draws: 27 bits from the first form the high part and 26 from the second the
  // low part, 53 in all.
  EXPECT_EQ(Random::double01(), (112072955.0 * 0x1p26 + 8521940.0) * 0x1p-53);  // 3586334585 >> 5, 545404204 >> 6
  // n = 3 * 2^30 accepts draws below 2^32 - 2^30 only: 4161255391 and 3922919429 are rejected.
  EXPECT_EQ(Random::intInRange(INT_MIN, (1 << 30) - 1), INT_MIN + 949333985);
}

TEST(RandomEngine, DegenerateSwappedAndFullRanges) {
  Random::seed(5489);
  EXPECT_EQ(Random::intInRange(3, 3), 3);
  // The second raw output is 581869302, whose remainder by 1000 is 302. Had the range 3 to 3
  // skipped its draw, this would be 612, from the first output.
  EXPECT_EQ(Random::intInRange(0, 999), 302);  // a degenerate range still took one draw
  Random::seed(5489);
  // Swapped bounds are put in order first, so this equals the draw for 0 to 9.
  EXPECT_EQ(Random::intInRange(9, 0), 2);
  Random::seed(5489);
  // The full range has 2^32 values, a count that does not fit in 32 bits, so the raw output is
  // added to INT_MIN unchanged. The sum is written in long long because 3499211612 is above
  // INT_MAX.
  EXPECT_EQ(Random::intInRange(INT_MIN, INT_MAX), INT_MIN + 3499211612LL);
}

TEST(RandomEngine, ReproducibleFromASeed) {
  // Seeds inside the lambda, so each call starts afresh. Mixing the kinds of draw also covers
  // their different use of raw outputs.
  auto sequence = [] {
    Random::seed(123);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(Random::intInRange(-100, 100));
      out.push_back(Random::float01());
      out.push_back(Random::double01());
      out.push_back(Random::realInRange(0.7, 1.3));
    }
    return out;
  };
  EXPECT_EQ(sequence(), sequence());
  Random::seed(124);
  const int other = Random::intInRange(0, 1 << 30);
  Random::seed(123);
  EXPECT_NE(Random::intInRange(0, 1 << 30), other);
}

TEST(RandomEngine, ClosedRangeBoundsAreHitAndNeverPassed) {
  Random::seed(99);
  // The last two pairs sit at the ends of int, where careless arithmetic on the bounds would
  // overflow.
  for (auto [a, b] : {std::pair{0, 2}, {-3, 3}, {1, 19}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 1}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::intInRange(a, b);
      ASSERT_GE(v, a);
      ASSERT_LE(v, b);
      seen.insert(v);
    }
    // With at most 19 values and 2000 draws from a fixed seed, each value is expected to turn up.
    EXPECT_EQ(seen.size(), static_cast<size_t>(b - a + 1)) << a << ".." << b;
  }
}

TEST(RandomEngine, RealsStayBelowOne) {
  // All bits set gives (2^24 - 1) / 2^24, the largest result, which is still below 1.
  EXPECT_EQ(MersenneRandom::floatFromBits(0xFFFFFFFFu), 1.f - 0x1p-24f);
  EXPECT_EQ(MersenneRandom::doubleFromBits(0xFFFFFFFFu, 0xFFFFFFFFu), 1.0 - 0x1p-53);
  EXPECT_EQ(MersenneRandom::floatFromBits(0), 0.f);
  // A range one step wide: a + u (b - a) rounds to b for about half the draws unless kept below it.
  MersenneRandom r(1);
  // No float lies between 1 and this bound, so 1 is the only result the range allows.
  const float fb = std::nextafter(1.f, 2.f);
  const double db = std::nextafter(1.0, 2.0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LT(r.drawRealFloat(1.f, fb), fb);
    ASSERT_LT(r.drawReal(1.0, db), db);
    const float f = r.drawFloat();
    ASSERT_TRUE(f >= 0.f && f < 1.f);
  }
  // An empty range has nothing below its upper bound, so the bound itself is returned.
  EXPECT_EQ(r.drawReal(2.0, 2.0), 2.0);
}

TEST(ScriptedRandomTest, ReturnsScriptedValuesAndLogsEveryDraw) {
  Random::seed(1);
  {
    // Values are used in order, one for each draw of whatever kind. For a ranged draw the value is
    // the final result, not a fraction of the range: 1.1 is returned as it stands for 0.8 to 1.4.
    ScriptedRandom scripted({4, 0.25, 0.5, 1.1, 1.5});
    EXPECT_EQ(Random::intInRange(0, 9), 4);
    EXPECT_EQ(Random::float01(), 0.25f);
    EXPECT_EQ(Random::double01(), 0.5);
    EXPECT_EQ(Random::realInRange(0.8, 1.4), 1.1);
    EXPECT_EQ(Random::floatInRange(1.2f, 1.8f), 1.5f);
    EXPECT_EQ(scripted.remaining(), 0u);
    const int fallback = Random::intInRange(5, 7);  // the script is used up
    EXPECT_TRUE(fallback >= 5 && fallback <= 7);

    const auto& log = scripted.draws();
    ASSERT_EQ(log.size(), 6u);
    using Kind = ScriptedRandom::Draw::Kind;
    EXPECT_EQ(log[0].kind, Kind::Int);
    EXPECT_EQ(log[0].low, 0);
    EXPECT_EQ(log[0].high, 9);
    EXPECT_EQ(log[0].result, 4);
    EXPECT_EQ(log[1].kind, Kind::Float);
    EXPECT_EQ(log[2].kind, Kind::Double);
    EXPECT_EQ(log[3].kind, Kind::Real);
    EXPECT_EQ(log[3].low, 0.8);
    EXPECT_EQ(log[3].high, 1.4);
    EXPECT_EQ(log[4].kind, Kind::RealFloat);
    EXPECT_TRUE(log[4].scripted);
    EXPECT_FALSE(log[5].scripted);
    EXPECT_EQ(log[5].low, 5);
    EXPECT_EQ(log[5].result, fallback);
  }
  // The shared engine is back, where it stood before.
  Random::seed(5489);
  EXPECT_EQ(Random::intInRange(0, 9), 2);
}

// Sources form a stack, so the inner one must be destroyed before the outer. Draws made while the
// inner one is in place leave the outer script untouched, which is why its 1 is still there at the
// end.
TEST(ScriptedRandomTest, NestsAndRestoresInOrder) {
  ScriptedRandom outer({1});
  {
    ScriptedRandom inner({2});
    EXPECT_EQ(Random::intInRange(0, 5), 2);
    EXPECT_EQ(&Random::source(), &inner);
  }
  EXPECT_EQ(&Random::source(), &outer);
  EXPECT_EQ(Random::intInRange(0, 5), 1);
}

TEST(ScriptedRandomTest, AScriptedValueOutsideTheRangeFailsTheTest) {
  // The macro wants exactly one failure with this text, so the inner EXPECT_EQ has to pass. That
  // proves the 7 was both reported and clamped to 2.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom scripted({7});
        EXPECT_EQ(Random::intInRange(0, 2), 2);  // clamped
      },
      "outside the draw's range");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom scripted({1.0});
        EXPECT_LT(Random::double01(), 1.0);
      },
      "outside the draw's range");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom scripted({1.5});
        (void)Random::intInRange(0, 2);
      },
      "not a whole number");
}

// The POSIX example generator: seeded with 1 it starts 16838, 5758, 10113, 17515, 31051.
TEST(CRandomTest, DocumentedSequenceAndPinnedSeed) {
  CRandom::srand(1);
  for (int expected : {16838, 5758, 10113, 17515, 31051}) EXPECT_EQ(CRandom::rand(), expected);
  CRandom::srand(77);
  std::vector<int> seeded;
  for (int i = 0; i < 20; ++i) {
    seeded.push_back(CRandom::rand());
    EXPECT_LE(seeded.back(), CRandom::RAND_MAX_VALUE);
  }
  // While a pin is set, srand restarts the sequence from the pinned seed and ignores its argument,
  // so the 20 values recorded above come again.
  CRandom::pinSeed(77);
  CRandom::srand(static_cast<uint32_t>(1700000000));  // the game seeds with the time; the pin wins
  for (int v : seeded) EXPECT_EQ(CRandom::rand(), v);
  // The pin is static state and would reach later tests if it stayed. The first value for seed 1
  // shows that srand obeys its argument again.
  CRandom::unpinSeed();
  CRandom::srand(1);
  EXPECT_EQ(CRandom::rand(), 16838);
}
