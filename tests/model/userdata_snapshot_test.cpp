// The arena snapshot texts: rank_data and save_data as integer lists, and their text form.
#include <gtest/gtest.h>

#include <climits>

#include "userdata_test_support.h"

namespace {

using userdata_test::fullItem;
using userdata_test::fullUnit;
using SnapshotTest = userdata_test::UserDataTest;

// Starts from an empty list, since stringToVector appends to what it is given.
std::vector<int32_t> parsed(const std::string& text) {
  std::vector<int32_t> out;
  UserData::stringToVector(text, out);
  return out;
}

TEST_F(SnapshotTest, RankDataIsTheGreetingThenTheCountry) {
  UserData u;
  u.arenaGreeting = "\xC3\xA9";  // one two-byte character
  u.countryCode = "kr";
  // A text is written as its byte count including the closing zero, then its bytes as signed
  // values, then the zero. Two bytes give 3, and 0xC3, which is 195, becomes -61. An empty text is
  // therefore 1, 0.
  EXPECT_EQ(u.getArenaRankData(), (std::vector<int32_t>{3, -61, -87, 0, 3, 107, 114, 0}));
  u.arenaGreeting.clear();
  u.countryCode.clear();
  EXPECT_EQ(u.getArenaRankData(), (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST_F(SnapshotTest, OneBareUnitTakesOneHundredThirtyFourIntegers) {
  UserData u;
  UnitDataInfo unit;
  unit.classId = 4;
  unit.level = 12;
  unit.grade = 1;
  unit.unitId = 10001;
  unit.customName = "A";
  unit.exp = 99.9;
  unit.bonusStats[3] = 12.345f;
  unit.bonusStats[4] = 0.53f;  // as a save reads 53 back; 0.53f * 100 lands just below 53
  u.unitList = {unit};
  const std::vector<int32_t> data = u.getArenaSaveData();
  // The leading count is followed by 7 plain values, 10 bonuses, 25 class levels, 5 list lengths,
  // 6 slots of 14 and a name of 3, which makes 134.
  ASSERT_EQ(data.size(), 1u + 134u);
  EXPECT_EQ(data[0], 1);
  // Experience loses its fraction: 99.9 is written as 99.
  EXPECT_EQ(std::vector<int32_t>(data.begin() + 1, data.begin() + 8), (std::vector<int32_t>{4, 12, 1, 10001, 0, 0, 99}));
  // Bonuses are written in hundredths with the rest cut off, so 12.345 gives 1234.
  EXPECT_EQ(data[8 + 3], 1234);
  EXPECT_EQ(data[8 + 4], 53);
  for (size_t i = 43; i < 48; ++i) EXPECT_EQ(data[i], 0) << i;  // five empty lists
  for (size_t i = 48; i < 132; ++i) ASSERT_EQ(data[i], 0) << i;  // six empty slots
  EXPECT_EQ(std::vector<int32_t>(data.end() - 3, data.end()), (std::vector<int32_t>{2, 65, 0}));
}

TEST_F(SnapshotTest, ItemsGoInTheSnapshotsOwnOrderAndNothingIsCapped) {
  UserData u;
  UnitDataInfo unit = fullUnit(10002, 3, "");
  unit.equipment = {};
  unit.equipment[1] = fullItem(2, 6);
  unit.bonusStats[0] = 25000000.f;  // the save file caps this, the snapshot does not
  unit.exp = 1e12;
  // The lists vary in length and come before the items, so they are emptied to keep the slot
  // offset below fixed.
  unit.classSkills = {};
  unit.learnedSkills = {};
  unit.inheritedSkills = {};
  unit.activeSkills = {};
  unit.passiveSkills = {};
  u.unitList = {unit};
  const std::vector<int32_t> data = u.getArenaSaveData();
  EXPECT_EQ(data[7], INT_MAX);      // experience truncated to the int32 range
  EXPECT_EQ(data[8], INT_MAX);      // 2.5e9 hundredths
  // Skips the unit count, the 42 fixed values, five zero list lengths and the empty slot 0, which
  // still takes its 14 integers.
  const size_t slot1 = 1 + 42 + 5 + 14;
  const ItemDataInfo& item = unit.equipment[1];
  EXPECT_EQ(std::vector<int32_t>(data.begin() + slot1, data.begin() + slot1 + 14),
            (std::vector<int32_t>{item.part, item.grade, item.itemCode, item.equipKind, item.reqLevel, item.attack,
                                  item.defence[0], item.defence[1], item.defence[2], item.defence[3], item.hp,
                                  item.critical, item.speed, item.passiveId}));
}

TEST_F(SnapshotTest, EmptyRecordsAreNeitherWrittenNorCounted) {
  UserData u;
  u.unitList.clear();
  EXPECT_EQ(u.getArenaSaveData(), std::vector<int32_t>{0});
  EXPECT_EQ(UserData::vectorToString(u.getArenaSaveData()), "0");
  UnitDataInfo empty;
  // The unit id is what marks a record as empty.
  empty.unitId = UnitDataInfo::kEmptyUnitId;
  u.unitList = {empty, fullUnit(10001, 1, "x"), empty};
  const std::vector<int32_t> data = u.getArenaSaveData();
  EXPECT_EQ(data[0], 1);
  // The id is the fourth value of a unit, so index 4 shows that the first record written is the
  // real one and not the empty one before it.
  EXPECT_EQ(data[4], 10001);
}

TEST_F(SnapshotTest, TextFormIsDecimalsBetweenSingleSpaces) {
  EXPECT_EQ(UserData::vectorToString({}), "");
  EXPECT_EQ(UserData::vectorToString({10, -3, 7}), "10 -3 7");
  EXPECT_EQ(UserData::vectorToString({INT_MIN, INT_MAX}), "-2147483648 2147483647");
}

TEST_F(SnapshotTest, ReadingStopsAtTheFirstTokenThatIsNoInteger) {
  struct Case {
    const char* text;
    std::vector<int32_t> values;
  };
  // A token counts only as a whole: "5x" ends the reading without yielding 5, and "0x10" without
  // yielding 0. A lone or doubled sign and a number outside the int32 range end it too, and valid
  // numbers after that point are not read.
  for (const Case& c : {Case{"10 -3 7", {10, -3, 7}}, Case{"10 x 7", {10}}, Case{"", {}}, Case{"   ", {}},
                        Case{"\t1\n2  3 ", {1, 2, 3}}, Case{"+5 -0", {5, 0}}, Case{"1 + 2", {1}},
                        Case{"1 +-2", {1}}, Case{"1 --2", {1}}, Case{"4 5x 6", {4}},
                        Case{"2147483647 2147483648 1", {2147483647}}, Case{"-2147483648 -2147483649", {INT_MIN}},
                        Case{"7 0x10", {7}}, Case{"3 1e2", {3}}}) {
    EXPECT_EQ(parsed(c.text), c.values) << c.text;
  }
  std::vector<int32_t> out = {99};
  UserData::stringToVector("1 2", out);
  EXPECT_EQ(out, (std::vector<int32_t>{99, 1, 2}));  // appended, not replaced
}

TEST_F(SnapshotTest, AFullRosterRoundTripsThroughItsText) {
  UserData u;
  u.unitList.clear();
  // The names hold bytes above 127, which are written as negative integers, so the text form has
  // to carry signs. The classes run from 1 to 25 and then start over.
  for (int i = 0; i < 32; ++i) u.unitList.push_back(fullUnit(10001 + i, 1 + i % 25, "\xEC\x95\x88 " + std::to_string(i)));
  u.arenaGreeting = "Hello \xE3\x81\x82";
  u.countryCode = "jp";
  for (const std::vector<int32_t>& list : {u.getArenaSaveData(), u.getArenaRankData()}) {
    // What has to match is the integer list; no unit is rebuilt from it.
    EXPECT_EQ(parsed(UserData::vectorToString(list)), list);
  }
}

}  // namespace
