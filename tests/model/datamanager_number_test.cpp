#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "model/data/DataManager.h"

namespace {

TEST(DataManagerNumberTest, ShortTextsCutToTwoDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0"},          {2.5, "2"},           {999.5, "1000"},       {999, "999"},
      {0, "0"},            {-5000, "-5000"},     {1000, "1.00K"},       {1234, "1.23K"},
      {1999.99, "1.99K"},  {999999, "999.99K"},  {1.5e6, "1.50M"},      {123456789, "123.45M"},
      {2.5e9, "2.50G"},    {3e12, "3.00T"},      {1.23456e13, "12.34T"}, {999999999999.0, "1000.00G"},
  };
  // The hundredths pass through single precision, so 99999.9999999 hundredths show as 1000.00G.
  for (const Case& c : cases) EXPECT_EQ(DataManager::convertNumber(c.value), c.text) << c.value;
}

// The short texts are written without printf; they must be printf's to the byte. printf's form:
// single-precision hundredths with "%.2f" and the unit's letter, or "%.0f" below a thousand.
std::string printfShort(double value) {
  const struct {
    double threshold;
    const char* format;
  } units[] = {{1e12, "%.2fT"}, {1e9, "%.2fG"}, {1e6, "%.2fM"}, {1000.0, "%.2fK"}};
  char text[512];
  for (const auto& unit : units) {
    if (value >= unit.threshold) {
      const float hundredths = std::floor(static_cast<float>(value / unit.threshold * 100.0));
      std::snprintf(text, sizeof text, unit.format, static_cast<double>(hundredths / 100.0f));
      return text;
    }
  }
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

TEST(DataManagerNumberTest, ShortTextsAreWhatPrintfWrites) {
  // Every count of hundredths a unit can show before the texts get longer.
  for (int h = 100; h < 1'000'000; ++h) {
    const double value = (h + 0.5) * 10.0;
    ASSERT_EQ(DataManager::convertNumber(value), printfShort(value)) << value;
  }
  // Halves, the edges of each unit, signs, zeros and what printf alone can write.
  const double inf = std::numeric_limits<double>::infinity();
  const double edges[] = {0.5,    1.5,     2.5,      -0.5,     -2.5,     -0.3,  0.0,   -0.0,      999.4999,
                          999.5,  1000.0,  999999.99, 1e6,      1e9,      1e12,  1e16,  9999.995e6, -1e15,
                          -1e14,  1e15 - 0.5, 123456.78e12, 4503599627370495.5, inf, -inf,
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
  for (const double value : edges) EXPECT_EQ(DataManager::convertNumber(value), printfShort(value)) << value;
  for (const double edge : {1000.0, 1e6, 1e9, 1e12, 0.0}) {
    for (const double value : {std::nextafter(edge, -inf), std::nextafter(edge, inf)}) {
      EXPECT_EQ(DataManager::convertNumber(value), printfShort(value)) << value;
    }
  }
  // Numbers of every size and both signs.
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-3, 22);
  for (int i = 0; i < 200'000; ++i) {
    const double value = (random() % 4 == 0 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(DataManager::convertNumber(value), printfShort(value)) << value;
  }
}

TEST(DataManagerNumberTest, NumbersTooLongForAShortBufferPrintWhole) {
  EXPECT_EQ(DataManager::convertNumber(-1e20), "-100000000000000000000");
  EXPECT_EQ(DataManager::convertNumber(1e20), "100000000.00T");
}

TEST(DataManagerNumberTest, StageKeys) {
  EXPECT_EQ(DataManager::stageKey(1, 1, 1), "1_01_001");
  EXPECT_EQ(DataManager::stageKey(14, 8, 100), "14_08_100");
  EXPECT_EQ(DataManager::stageKey(15, 1, 37), "15_01_037");
}

}  // namespace
