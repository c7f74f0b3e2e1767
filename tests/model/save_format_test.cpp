// The plain content of the save file: value encodings, layout, and the checks of the reader.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/save/SaveFormat.h"
#include "model/save/SaveFormatValues.h"
#include "userdata_test_support.h"

namespace {

using userdata_test::fullItem;
using userdata_test::fullUnit;

// Index of the first value of the unit records, after the header and N items.
size_t firstUnitIndex(size_t items) { return kSaveHeaderValues + 14 * items; }

// Common input of the layout and reader tests. Items, units, quests and texts are all present, so
// a section read from the wrong place has something to collide with. nextUnitId lies above both
// unit ids, 10001 and 10007, because the reader raises a lower one.
SaveContent sampleContent() {
  SaveContent c;
  c.newGameFlag = true;
  c.gold = 1234567890123.0;
  c.orbs = 55.0;
  c.crystals = 7.0;
  c.openboxCount = 3;
  c.chargeLastDate = 123456;
  c.currentState = 6;
  c.currentStage = 4;
  c.currentWave = 17;
  c.nextUnitId = 10012;
  c.rosterCount = 3;
  c.baseEtherCapacity = 900;
  c.towerHitPoints = 7000;
  c.lastDungeonCount = 41;
  c.stageClearWaves.fill(-1);
  c.stageClearWaves[0] = 10;
  // The last of 85 entries. HeaderLayoutByIndex expects it at 19 + 84 = 103, right before the card
  // counts at 104.
  c.stageClearWaves[84] = 3;
  c.classCardCounts[6][2] = 5;
  c.classCardCounts[24][5] = 9;
  c.globalSkillCastTime = {1, 2, 3, 4, 5, 6, 7, 8};
  c.tutorialStep = 100;
  c.wavesCleared = 321;
  c.itemList = {fullItem(1, 1), fullItem(4, 2)};
  c.unitList = {fullUnit(10001, 1, "Kai"), fullUnit(10007, 7, "\xC3\xA9t\xC3\xA9")};
  c.subBossLevels[0] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  c.subBossLevels[1] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  c.questList = {{1, 3, 250.0}, {7, 1, 0.0}, {103, 2, 1.0}};
  c.texts = SaveTexts{"kestor", "acc-1", "Nick", "Hello", "kr"};
  return c;
}

// Runs one write on a fresh writer and returns the values it produced. The parameter is a plain
// function pointer, so only lambdas without captures can be passed.
std::vector<int32_t> written(void (*write)(SaveWriter&)) {
  SaveWriter w;
  write(w);
  return w.take();
}

// A pair holds v as hi * 1e9 + lo, cut toward zero, so both halves carry the sign: -1.5e9 becomes
// -1 and -500000000. For 1e20 the upper half would be 1e11, which does not fit 32 bits and stops
// at INT_MAX, while the lower half is 0.
TEST(SaveFormatValues, PairsSplitAtOneBillionAndClampEachHalf) {
  struct Case {
    double v;
    int32_t hi, lo;
  };
  for (const Case& c : {Case{1234567890123.0, 1234, 567890123}, Case{-1.5e9, -1, -500000000},
                        Case{999999999.0, 0, 999999999}, Case{0.0, 0, 0},
                        Case{1e20, INT_MAX, 0}, Case{-1e20, INT_MIN, 0}}) {
    SaveWriter w;
    w.pair(c.v);
    EXPECT_EQ(w.values(), (std::vector<int32_t>{c.hi, c.lo})) << c.v;
  }
  const std::vector<int32_t> values = {1234, 567890123, -1, -500000000};
  SaveReader r(values);
  EXPECT_EQ(r.pair(), 1234567890123.0);
  EXPECT_EQ(r.pair(), -1.5e9);
  EXPECT_FALSE(r.failed());
}

// The leading count includes the closing zero, so "Kai" has count 4 and the empty text is {1, 0},
// not a bare 0. The byte 0xC3 is 195 unsigned and is stored as the signed value -61.
TEST(SaveFormatValues, TextsAreBytesAsSignedValuesEndedByZero) {
  EXPECT_EQ(written([](SaveWriter& w) { w.text("Kai"); }), (std::vector<int32_t>{4, 75, 97, 105, 0}));
  EXPECT_EQ(written([](SaveWriter& w) { w.text("\xC3"); }), (std::vector<int32_t>{2, -61, 0}));
  EXPECT_EQ(written([](SaveWriter& w) { w.text(""); }), (std::vector<int32_t>{1, 0}));

  // The low byte of each value counts, the text ends at the first zero byte, and n <= 0 is empty.
  const std::vector<int32_t> values = {4, 75, 97, 105, 0, 2, -61, 0, 4, 65, 256, 66, 0, -3, 0, 5};
  SaveReader r(values);
  EXPECT_EQ(r.text(), "Kai");
  EXPECT_EQ(r.text(), "\xC3");
  // The record is 4, 65, 256, 66, 0: the low byte of 256 is zero and ends the text after "A", yet
  // all four counted values are consumed, otherwise the next read would start at 66.
  EXPECT_EQ(r.text(), "A");
  EXPECT_EQ(r.text(), "");
  EXPECT_EQ(r.text(), "");
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.text(), "");  // a count of 5 with nothing after it
  EXPECT_TRUE(r.failed());
}

// Only two values follow the count. 3 is the smallest count that is too long, and INT_MAX catches
// a bounds check whose sum of position and count would overflow.
TEST(SaveFormatValues, CountsThatRunPastTheEndFailTheReader) {
  for (int32_t n : {3, 1000, INT_MAX}) {
    const std::vector<int32_t> values = {n, 1, 2};
    SaveReader r(values);
    EXPECT_TRUE(r.list().empty());
    EXPECT_TRUE(r.failed()) << n;
  }
  const std::vector<int32_t> exact = {2, 1, 2};
  SaveReader r(exact);
  EXPECT_EQ(r.list(), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(r.failed());
}

// 12.345 gives 1234, not 1235. Plain cutting is not enough, though: 0.53f is slightly below 0.53,
// so its exact product with 100 is about 52.999997 and would be cut to 52, and a stored 53 would
// shrink with each load and save.
TEST(SaveFormatValues, HundredthsCutTowardZeroYetWriteBackWhatWasRead) {
  struct Case {
    float f;
    int32_t stored;
  };
  for (const Case& c : {Case{12.345f, 1234}, Case{-12.345f, -1234}, Case{0.53f, 53}, Case{-0.53f, -53},
                        Case{0.f, 0}, Case{2500.f, 250000}}) {
    SaveWriter w;
    w.hundredths(c.f);
    EXPECT_EQ(w.values(), std::vector<int32_t>{c.stored}) << c.f;
  }
  // Every stored value of the range a bonus keeps exactly comes back as itself.
  for (int32_t n = -100000; n <= 3000000; n += 7) {
    // The range stands for -1000.00 to 30000.00. A step of 7 shares no factor with 100, so the
    // loop still meets every pair of final digits.
    SaveWriter w;
    w.hundredths(readHundredths(n));
    ASSERT_EQ(w.values()[0], n);
  }
}

// The file holds bare values without names or tags, so position alone tells what a value is.
// Inserting, removing or reordering one shifts everything behind it, and saves already on disk
// would be misread; hence the literal indexes.
TEST(SaveFormat, HeaderLayoutByIndex) {
  const SaveContent c = sampleContent();
  const std::vector<int32_t> v = encodeSaveContent(c);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 1234);
  EXPECT_EQ(v[3], 567890123);
  EXPECT_EQ(v[4], 0);
  EXPECT_EQ(v[5], 55);
  EXPECT_EQ(v[7], 7);
  const std::vector<int32_t> scalars(v.begin() + 8, v.begin() + 19);
  EXPECT_EQ(scalars, (std::vector<int32_t>{3, 123456, 6, 4, 17, 10012, 3, 900, 7000, 41, 0}));
  EXPECT_EQ(v[19], 10);
  EXPECT_EQ(v[20], -1);
  EXPECT_EQ(v[103], 3);
  // Each class has a row of 6 counts, and class 7 is row 6: 104 + 36 + 2 = 142. The last count of
  // class 25 is at 104 + 144 + 5 = 253, directly before the eight skill times that start at 254.
  EXPECT_EQ(v[104 + 6 * (7 - 1) + 2], 5);
  EXPECT_EQ(v[104 + 6 * (25 - 1) + 5], 9);
  EXPECT_EQ(v[254], 1);
  EXPECT_EQ(v[261], 8);
  EXPECT_EQ(v[262], 100);
  EXPECT_EQ(v[270], 321);
  EXPECT_EQ(v[271], 0);  // no ranked entry pending
  // These 99 zeros keep the item count at 371 and the first item at 372.
  for (size_t i = 272; i <= 370; ++i) ASSERT_EQ(v[i], 0) << i;
  EXPECT_EQ(v[371], 2);
  // Items in the file's order: code, part, grade, kind, level, attack, defences, hp, critical, speed, passive.
  const ItemDataInfo& item = c.itemList[1];
  // Looks at the second item, one record of 14 values further on, so that a wrong record length
  // shows as well as a wrong order.
  const std::vector<int32_t> firstItem(v.begin() + 372 + 14, v.begin() + 372 + 28);
  EXPECT_EQ(firstItem, (std::vector<int32_t>{item.itemCode, item.part, item.grade, item.equipKind, item.reqLevel,
                                             item.attack, item.defence[0], item.defence[1], item.defence[2],
                                             item.defence[3], item.hp, item.critical, item.speed, item.passiveId}));
  EXPECT_EQ(v[firstUnitIndex(2)], 2);  // the unit count
  EXPECT_EQ(v.back(), 2017);
}

TEST(SaveFormat, UnitRecordLayout) {
  SaveContent c;
  UnitDataInfo u = fullUnit(10003, 7, "Kai");
  // 25000000 in hundredths would be 2500000000, beyond a 32-bit value, and is held at 2000000000.
  // The bonus at index 3 has a lower cap of its own: 350000000 would fit, but 300000000 is
  // written.
  u.bonusStats = {25000000.f, 1.f, 2.f, 3500000.f, 0.f, 0.f, 0.f, 0.f, 0.f, 12.345f};
  u.equipment = {};
  u.equipment[1] = fullItem(2, 5);
  u.buffs = {{3, 12}};
  c.unitList = {u};
  const std::vector<int32_t> v = encodeSaveContent(c);
  // With no items the unit count is the first value after the header, and the record starts one
  // behind it.
  const size_t at = firstUnitIndex(0) + 1;
  const std::vector<int32_t> fixed(v.begin() + at, v.begin() + at + 19);
  EXPECT_EQ(fixed, (std::vector<int32_t>{7, 10003, u.level, u.grade, 3, 2, 1, 1, 0, 0, 98765432, 1234, 567890123,
                                         0, 4567, 0, 321, -1, 7}));
  for (size_t i = 19; i <= 117; ++i) ASSERT_EQ(v[at + i], 0) << i;
  const std::vector<int32_t> bonus(v.begin() + at + 118, v.begin() + at + 128);
  EXPECT_EQ(bonus, (std::vector<int32_t>{2000000000, 100, 200, 300000000, 0, 0, 0, 0, 0, 1234}));
  EXPECT_EQ(v[at + 128], u.classLevels[0]);
  EXPECT_EQ(v[at + 152], u.classLevels[24]);
  // Each of the five lists is its count followed by its elements, 14 values in all; then come the
  // status count 1 and the pair 3, 12. That makes 17, and the eighteenth value, 0, already belongs
  // to the empty head slot.
  const std::vector<int32_t> lists(v.begin() + at + 153, v.begin() + at + 153 + 18);
  EXPECT_EQ(lists, (std::vector<int32_t>{2, 71001, 71002, 2, 70000, 71001, 1, 70000, 3, 70000, 71002, 71001, 1,
                                         73010, 1, 3, 12, 0}));
  // The five lists and one status pair, then the six slots: head empty, body set, four empty.
  const size_t slots = at + 153 + 17;
  for (size_t i = 0; i < 14; ++i) ASSERT_EQ(v[slots + i], 0);
  EXPECT_EQ(v[slots + 14], u.equipment[1].itemCode);
  for (size_t i = 28; i < 84; ++i) ASSERT_EQ(v[slots + i], 0);
  // Six slots of 14 values take 84 places whether filled or not, so the name starts at a fixed
  // distance from the first slot.
  const std::vector<int32_t> name(v.begin() + slots + 84, v.begin() + slots + 89);
  EXPECT_EQ(name, (std::vector<int32_t>{4, 75, 97, 105, 0}));
}

TEST(SaveFormat, ContentRoundTripsAndCapsReadBackAtTheCaps) {
  SaveContent c = sampleContent();
  c.unitList[0].bonusStats[0] = 25000000.f;
  c.unitList[0].bonusStats[3] = 3500000.f;
  // Exactly at the cap, so it must come back unchanged.
  c.unitList[1].bonusStats[0] = 20000000.f;
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->unitList[0].bonusStats[0], 20000000.f);
  EXPECT_EQ(back->unitList[0].bonusStats[3], 3000000.f);
  EXPECT_EQ(back->unitList[1].bonusStats[0], 20000000.f);
  EXPECT_EQ(back->unitList[1].customName, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(back->gold, 1234567890123.0);
  EXPECT_EQ(back->itemList, c.itemList);
  EXPECT_EQ(back->questList, c.questList);
  EXPECT_EQ(back->subBossLevels, c.subBossLevels);
  EXPECT_EQ(back->texts, c.texts);
  // One trip through the file settles the content; a further write and read must give identical
  // values, or repeated saving would slowly alter the game.
  EXPECT_EQ(encodeSaveContent(*back), encodeSaveContent(*decodeSaveContent(encodeSaveContent(*back))));
}

// Some fields do not survive a save: the isNew marks are cleared, sortIndex returns to 0, and a
// condition timer of 17 comes back as 600.
TEST(SaveFormat, ReadingCompletesRecordsAndEmptiesSlots) {
  SaveContent c = sampleContent();
  c.itemList[0].isNew = true;
  c.unitList[0].equipment[0].isNew = true;
  c.unitList[0].sortIndex = 5;
  c.unitList[0].conditionTimer = 17;
  // An empty slot is written as zeros whatever else the record holds.
  c.unitList[0].equipment[1] = ItemDataInfo{};
  c.unitList[0].equipment[1].attack = 99;
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->itemList[0].isNew);
  EXPECT_FALSE(back->unitList[0].equipment[0].isNew);
  EXPECT_EQ(back->unitList[0].sortIndex, 0);
  EXPECT_EQ(back->unitList[0].conditionTimer, 600);
  EXPECT_EQ(back->unitList[0].equipment[1], ItemDataInfo{});
}

TEST(SaveFormat, AUnitOfLevelOneHundredMillionIsReadAndDropped) {
  SaveContent c = sampleContent();
  // Placed between two good units on purpose. The reader has to consume the whole record before
  // dropping it; stopping early would misalign unit 10007 and the quests behind it.
  c.unitList.insert(c.unitList.begin() + 1, fullUnit(10004, 3, "Skip"));
  c.unitList[1].level = kDroppedUnitLevel;
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->unitList.size(), 2u);
  EXPECT_EQ(back->unitList[0].unitId, 10001);
  EXPECT_EQ(back->unitList[1].unitId, 10007);
  EXPECT_EQ(back->questList.size(), 3u);  // what follows the dropped unit still reads
}

TEST(SaveFormat, TextsAreTakenOnlyWhenTheFirstCountIsNotZero) {
  SaveContent c = sampleContent();
  c.texts.reset();
  std::vector<int32_t> v = encodeSaveContent(c);
  // Where the writer put the first text count, a file without texts holds 0.
  const size_t textsAt = v.size() - 101 - 5 * 2;
  ASSERT_EQ(v[textsAt], 1);
  v[textsAt] = 0;
  const std::optional<SaveContent> back = decodeSaveContent(v);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->texts);
}

// A negative count alone is no error, but here two items follow it. The reader takes the list as
// empty and then reads the first item's code as the unit count, so the rest no longer lines up. A
// unit count of 3 for two records likewise makes it read later sections as a unit.
TEST(SaveFormat, NegativeCountsAreEmptyAndHugeOnesMakeTheContentUnusable) {
  const std::vector<int32_t> good = encodeSaveContent(sampleContent());
  struct Case {
    size_t index;
    int32_t value;
    bool usable;
  };
  const size_t units = firstUnitIndex(2);
  for (const Case& c : {Case{371, -1, false}, Case{371, INT_MIN, false}, Case{371, INT_MAX, false},
                        Case{371, 1000, false}, Case{units, INT_MAX, false}, Case{units, 3, false}}) {
    std::vector<int32_t> v = good;
    v[c.index] = c.value;
    EXPECT_EQ(decodeSaveContent(v).has_value(), c.usable) << c.index << " " << c.value;
  }
  // With no items written, a negative item count reads as the empty list it encodes.
  SaveContent noItems = sampleContent();
  noItems.itemList.clear();
  std::vector<int32_t> v = encodeSaveContent(noItems);
  v[371] = -5;
  const std::optional<SaveContent> back = decodeSaveContent(v);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->itemList.empty());
  EXPECT_EQ(back->unitList.size(), 2u);
}

// The 101 values after the texts are not needed, so a cut exactly at textsEnd still loads, while
// one value less fails. The reader must notice a missing end in every section, since each shorter
// length is tried.
TEST(SaveFormat, EveryCutBeforeTheTextsEndIsUnusable) {
  const std::vector<int32_t> v = encodeSaveContent(sampleContent());
  const size_t textsEnd = v.size() - 101;
  for (size_t length = 0; length < v.size(); ++length) {
    const bool usable = decodeSaveContent(std::span<const int32_t>(v.data(), length)).has_value();
    ASSERT_EQ(usable, length >= textsEnd) << length;
  }
}

TEST(SaveFormat, RecordsTheTablesDoNotKnowAreDropped) {
  SaveContent c = sampleContent();
  // Starts from a valid unit of class 1 and then overwrites three fields, so that a dropped unit
  // is dropped for its class, grade or level alone.
  auto unit = [](int classId, int grade, int level) {
    UnitDataInfo u = fullUnit(10100 + classId, 1, "x");
    u.classId = classId;
    u.grade = grade;
    u.level = level;
    return u;
  };
  // The two survivors sit on the limits: class 25 with grade 5 and level 99999999, one below the
  // level that is dropped, and class 1 with grade 0 and level 1.
  c.unitList = {unit(0, 0, 1),  unit(26, 0, 1), unit(-3, 0, 1),  unit(1001, 0, 1), unit(3, -1, 1),
                unit(3, 6, 1),  unit(3, 0, 0),  unit(3, 0, -5),  unit(25, 5, 99999999), unit(1, 0, 1)};
  ItemDataInfo badPart = fullItem(1, 1);
  badPart.part = 5;
  ItemDataInfo badGrade = fullItem(2, 1);
  badGrade.grade = 11;
  ItemDataInfo noGrade = fullItem(3, 1);
  noGrade.grade = 0;
  c.itemList = {badPart, fullItem(4, 3), badGrade, noGrade};
  // Ids 0, 26, 100 and 107 lose the quest, while 1 and 106 stay. A bad second field does not cost
  // the quest: 0 and -4 are both raised to 1, and the progress of 5.0 is kept.
  c.questList = {{0, 1, 0.0}, {26, 1, 0.0}, {100, 1, 0.0}, {107, 1, 0.0}, {1, 0, 5.0}, {106, -4, 0.0}};
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->unitList.size(), 2u);
  EXPECT_EQ(back->unitList[0].classId, 25);
  EXPECT_EQ(back->unitList[1].classId, 1);
  ASSERT_EQ(back->itemList.size(), 1u);
  EXPECT_EQ(back->itemList[0], fullItem(4, 3));
  EXPECT_EQ(back->questList, (std::vector<QuestDataInfo>{{1, 1, 5.0}, {106, 1, 0.0}}));
}

// A bad part of a unit costs only that part, not the unit: a misplaced or unknown item leaves an
// empty slot, and an unknown status is removed from the list.
TEST(SaveFormat, AUnitKeepsWhatFitsAndLosesWhatDoesNot) {
  SaveContent c = sampleContent();
  UnitDataInfo& u = c.unitList[0];
  u.equipment = {};
  u.equipment[0] = fullItem(1, 1);  // a head in the head slot stays
  u.equipment[1] = fullItem(3, 2);  // a weapon in the body slot goes
  u.equipment[2] = fullItem(3, 3);
  u.equipment[2].grade = 12;        // an unknown grade goes
  u.equipment[5] = fullItem(4, 4);  // an accessory in the third accessory slot stays
  // Statuses 1 and 31 are kept; 0, 32 and -1 are dropped, and the order of the rest is preserved.
  u.buffs = {{0, 5}, {1, 5}, {31, 2}, {32, 9}, {-1, 1}};
  // Held to the range 0 to 10 instead of being dropped: 25 reads back as 10, and -3 on the other
  // unit as 0.
  u.conditionLife = 25;
  c.unitList[1].conditionLife = -3;
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  const UnitDataInfo& r = back->unitList[0];
  EXPECT_EQ(r.equipment[0], fullItem(1, 1));
  EXPECT_EQ(r.equipment[1], ItemDataInfo{});
  EXPECT_EQ(r.equipment[2], ItemDataInfo{});
  EXPECT_EQ(r.equipment[5], fullItem(4, 4));
  EXPECT_EQ(r.buffs, (std::vector<BuffDataInfo>{{1, 5}, {31, 2}}));
  EXPECT_EQ(r.conditionLife, 10);
  EXPECT_EQ(back->unitList[1].conditionLife, 0);
}

// The limits depend on each other, so state is settled before stage and stage before wave. For {5,
// 9, 999} state 5 stands, stage 9 becomes 5, and the wave is then held to the 40 of that stage.
// For {99, 3, 40} the state becomes 15, which has only stage 1, and wave 40 stays.
TEST(SaveFormat, StoredPositionsAreHeldToTheMap) {
  struct Case {
    int32_t state, stage, wave;
    int32_t wantState, wantStage, wantWave;
  };
  for (const Case& k : {Case{0, 1, 1, 1, 1, 1}, Case{-7, 0, 0, 1, 1, 1}, Case{99, 3, 40, 15, 1, 40},
                        Case{1, 9, 5, 1, 5, 5}, Case{7, 7, 50, 7, 7, 50}, Case{7, 8, -2, 7, 7, 1},
                        Case{14, 8, 100, 14, 8, 100}, Case{15, 4, 1234, 15, 1, 1234},
                        // A map stage's wave stays within its wave count; the dungeon's floor within the
                        // last whole ten of floors a wave number holds.
                        Case{1, 1, 11, 1, 1, 10}, Case{14, 8, 101, 14, 8, 100}, Case{3, 2, 2147483647, 3, 2, 15},
                        Case{5, 9, 999, 5, 5, 40}, Case{15, 1, 2147483640, 15, 1, 2147483640},
                        Case{15, 1, 2147483641, 15, 1, 2147483640}, Case{15, 1, 2147483647, 15, 1, 2147483640}}) {
    SaveContent c = sampleContent();
    c.currentState = k.state;
    c.currentStage = k.stage;
    c.currentWave = k.wave;
    const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentState, k.wantState) << k.state;
    EXPECT_EQ(back->currentStage, k.wantStage) << k.state << " " << k.stage;
    EXPECT_EQ(back->currentWave, k.wantWave) << k.wave;
  }
  // The same upper limit as for a dungeon wave, 2147483640, the last multiple of ten below
  // INT_MAX, but the lower limit is 0 rather than 1.
  for (const auto& [stored, held] : {std::pair{-3, 0}, std::pair{2147483647, 2147483640}, std::pair{5000, 5000}}) {
    SaveContent c = sampleContent();
    c.lastDungeonCount = stored;
    const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lastDungeonCount, held) << stored;
  }
  SaveContent c = sampleContent();
  c.arenaLeague = 9;
  // The highest id in the roster is 10007, so the reader moves the next id to 10008; keeping 10002
  // would sooner or later give a new unit an id already in use.
  c.nextUnitId = 10002;  // below the ids of the roster
  const std::optional<SaveContent> back = decodeSaveContent(encodeSaveContent(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->arenaLeague, 4);
  EXPECT_EQ(back->nextUnitId, 10008);
}

TEST(SaveFormat, FileBytesAreLittleEndianValuesUnderTheCipher) {
  const std::vector<int32_t> values = {1, -2, 0x01020304};
  const std::vector<char> bytes = saveValuesToBytes(values);
  EXPECT_EQ(bytes, (std::vector<char>{1, 0, 0, 0, -2, -1, -1, -1, 4, 3, 2, 1}));
  EXPECT_EQ(saveBytesToValues(bytes), values);
  // Seven bytes hold one whole value and three left over, which are ignored.
  EXPECT_EQ(saveBytesToValues(std::span<const char>(bytes.data(), 7)), (std::vector<int32_t>{1}));

  const std::vector<int32_t> content = encodeSaveContent(sampleContent());
  const std::vector<char> file = encipherSaveContent(content);
  // The file is filled up to the next multiple of 16 bytes, and content that already ends on one
  // gets no extra block.
  EXPECT_EQ(file.size() % 16, 0u);
  EXPECT_GE(file.size(), content.size() * 4);
  EXPECT_LT(file.size(), content.size() * 4 + 16);
  const auto plain = decipherSaveFile(file);
  ASSERT_TRUE(plain);
  // Only the front is compared, because the deciphered values may include up to three of padding
  // at the end.
  EXPECT_EQ(std::vector<int32_t>(plain->begin(), plain->begin() + static_cast<long>(content.size())), content);
  // 39 bytes are no whole number of 16-byte blocks and are refused. 48 bytes are three blocks and
  // decipher, although most of the save is gone: noticing that is left to decodeSaveContent.
  EXPECT_FALSE(decipherSaveFile(std::span<const char>(file.data(), 39)));
  EXPECT_TRUE(decipherSaveFile(std::span<const char>(file.data(), 48)));
}

}  // namespace
