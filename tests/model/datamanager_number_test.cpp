#include <gtest/gtest.h>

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
