// What items sell for, and the names and colours of their grades.
#include <gtest/gtest.h>

#include <cmath>

#include "unit_test_support.h"

namespace {

using ItemPriceTest = model_test::UnitTest;

TEST_F(ItemPriceTest, WeightedValuesInSinglePrecision) {
  auto item = engine::create<Item>();
  EXPECT_EQ(item->itemPrice(), 4.0) << "nothing to sell still fetches 4";

  item->reqLevel = 10;
  item->hp = 100;
  item->attack = 3;
  item->defence = {1, 2, 0, 0};
  item->critical = 1;
  // The price is worked out in float and returned as double, so the expected value is a float
  // widened to double; the plain double 276.53983 would not compare equal.
  EXPECT_EQ(item->itemPrice(), static_cast<double>(276.53983f));
  // The bonus has to be added in float as well: near 65276 a float moves in steps of 1/256, so the
  // sum is rounded and a sum in double would differ.
  const float base = static_cast<float>(item->itemPrice());
  item->passiveId = 73029;
  EXPECT_EQ(item->itemPrice(), static_cast<double>(base + 65000.f));

  auto fast = engine::create<Item>();
  fast->speed = 2;
  fast->defence = {0, 0, 0, 3};
  // 45600 + 21.75 = 45621.75, which a float holds exactly, so no rounding enters. The second
  // factor shows the weight of the fourth defence value.
  EXPECT_EQ(fast->itemPrice(), 2 * 22800.0 + 3 * 7.25);
}

TEST_F(ItemPriceTest, PassiveBonuses) {
  struct Case {
    int passiveId;
    double bonus;
  };
  const Case cases[] = {
      {73001, 23400}, {73002, 10000}, {73003, 48000}, {73004, 45000}, {73005, 45000}, {73006, 17200},
      {73007, 1000},  {73008, 1000},  {73009, 33500}, {73010, 42700}, {73011, 24000}, {73012, 48500},
      {73013, 15000}, {73018, 15000}, {73023, 15000}, {73024, 24000}, {73025, 24000}, {73026, 18000},
      {73027, 34000}, {73028, 42000}, {73029, 65000}, {73030, 33200}, {73031, 15600}, {73032, 52500},
      {73033, 24600}, {73034, 34200}, {73035, 35000}, {73036, 38500}, {73037, 27500}, {73038, 32600},
      {73039, 40000}, {73040, 52200}, {73041, 32000}, {73045, 32000},
      // No bonus: a price of nothing is still 4.
      {0, 4}, {73000, 4}, {73046, 4}, {71001, 4},
  };
  // The item has nothing but its passive, so the price is the bonus alone. The 4 replaces a price
  // of nothing and is not added on top: 73001 gives 23400, not 23404.
  for (const Case& c : cases) {
    auto item = engine::create<Item>();
    item->passiveId = c.passiveId;
    EXPECT_EQ(item->itemPrice(), c.bonus) << c.passiveId;
  }
}

TEST_F(ItemPriceTest, GradeColoursAndNames) {
  struct Case {
    int grade;
    engine::Color3B colour;
  };
  const Case cases[] = {
      {1, {255, 255, 255}}, {2, {255, 204, 0}}, {3, {0, 120, 255}},  {4, {0, 225, 37}},
      {5, {174, 0, 255}},   {6, {255, 114, 180}}, {7, {255, 114, 0}}, {8, {0, 66, 255}},
      {9, {0, 255, 174}},   {10, {216, 255, 0}},  {0, {255, 255, 255}}, {11, {255, 255, 255}},
      {-1, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Item::getColorByItemGrade(c.grade), c.colour) << c.grade;
    // Names exist for grades 1 to 10, with text id 23000 + grade, so grade 3 asks for 23003. Other
    // grades get an empty name and white, which is also the colour of grade 1.
    const bool named = c.grade >= 1 && c.grade <= 10;
    EXPECT_EQ(Item::getGradeNameByItemGrade(c.grade), named ? "error: " + std::to_string(23000 + c.grade) : "")
        << c.grade;
  }
}

TEST_F(ItemPriceTest, ItemNamesByPartAndNumber) {
  struct Case {
    int part;
    int itemCode;
    int textId;
  };
  // The id takes its thousands from the part field, not from the code. Weapon 111 of grade 10 has
  // code 30000 + 10000 + 111 = 40111, whose first digit looks like part 4, yet its text is 53111.
  for (const Case& c : {Case{1, 13001, 51001}, Case{2, 22020, 52020}, Case{3, 40111, 53111}, Case{4, 41055, 54055}}) {
    auto item = engine::create<Item>();
    item->part = c.part;
    item->itemCode = c.itemCode;
    item->genItemNameProcess();
    EXPECT_EQ(item->itemName, "error: " + std::to_string(c.textId));
  }
}

}  // namespace
