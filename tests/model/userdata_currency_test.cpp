// Currencies, day stamps, map progress, boss levels and condition regeneration.
#include <gtest/gtest.h>

#include "engine/util/Clock.h"
#include "userdata_test_support.h"

namespace {

using CurrencyTest = userdata_test::UserDataTest;

// Each add narrows its amount to float first and only then floors it. 16777217 has no float of its
// own and becomes 16777216, and 1e12 becomes 999999995904. Flooring goes downward for negatives
// too, so -0.5 takes away a whole 1. A new state per case starts every balance at zero, so the
// balance equals what was added.
TEST_F(CurrencyTest, AmountsAreTakenInSinglePrecisionAndRoundedDown) {
  struct Case {
    double amount;
    double added;
  };
  for (const Case& c : {Case{2.9, 2}, Case{-0.5, -1}, Case{16777217, 16777216}, Case{1e12, 999999995904.0},
                        Case{-3, -3}}) {
    UserData u;
    u.addGold(c.amount);
    u.addOrbs(c.amount);
    u.addCrystal(c.amount);
    EXPECT_EQ(u.getGold(), c.added) << c.amount;
    EXPECT_EQ(u.getOrbs(), c.added) << c.amount;
    EXPECT_EQ(u.getCrystal(), c.added) << c.amount;
  }
  UserData u;
  u.setGold(1234567890123.0);
  u.addGold(1);
  EXPECT_EQ(u.getGold(), 1234567890124.0);  // the sum itself stays in double
  u.addOpenboxCount(3);
  // A fresh state already holds one box, so 1 + 3 - 1 gives 3.
  u.addOpenboxCount(-1);
  EXPECT_EQ(u.getOpenboxCount(), 3);
  u.setLastDungeonCount(12);
  EXPECT_EQ(u.getLastDungeonCount(), 12);
}

TEST_F(CurrencyTest, StageIndexesCountStateByState) {
  UserData u;
  struct Case {
    int state, stage, index;
  };
  // State 1 has five stages in slots 0 to 4, so state 2 starts at 5. State 7 starts at 34, which
  // puts its stage 7 at 40. States above 14 give 85 whatever the stage, and states below 1 count
  // as state 1.
  for (const Case& c : {Case{1, 1, 0}, Case{1, 5, 4}, Case{2, 1, 5}, Case{6, 1, 28}, Case{7, 7, 40},
                        Case{14, 8, 84}, Case{15, 1, 85}, Case{15, 9, 85}, Case{99, 1, 85}, Case{0, 3, 2},
                        Case{-2, 1, 0}}) {
    EXPECT_EQ(u.getMapStageIndex(c.state, c.stage), c.index) << c.state << " " << c.stage;
  }
  // Slot 28 is state 6, stage 1, so the calls without arguments must read the current state and
  // stage.
  u.stageClearWaves[28] = 7;
  u.currentState = 6;
  u.currentStage = 1;
  EXPECT_EQ(u.getMapStageIndex(), 28);
  EXPECT_EQ(u.getMapClearValue(), 7);
  EXPECT_EQ(u.getMapClearValue(1, 1), 0);
  EXPECT_EQ(u.getMapClearValue(1, 2), -1);
  // Index 85 lies past the last stage, and -99 tells that apart from the -1 of an existing slot.
  EXPECT_EQ(u.getMapClearValue(15, 1), -99);
  // A stage of 0 would point before the first slot.
  EXPECT_EQ(u.getMapClearValue(1, 0), -99);
  // Adding INT32_MAX to the start of state 14 does not fit in 32 bits; a wrapped sum must not be
  // taken for a valid slot.
  EXPECT_EQ(u.getMapClearValue(14, INT32_MAX), -99);
  EXPECT_EQ(u.getMapClearValue(2, INT32_MIN), -99);
}

TEST_F(CurrencyTest, TheLastStageIsTheFirstWithoutAClearedWave) {
  UserData u;
  EXPECT_EQ(u.clearLastStage(), 0);
  u.stageClearWaves[0] = 1;
  EXPECT_EQ(u.clearLastStage(), 1);
  u.stageClearWaves.fill(10);
  u.stageClearWaves[60] = 0;
  EXPECT_EQ(u.clearLastStage(), 60);
  // One cleared wave is enough to pass a stage. With none left to find, the result is 85, one past
  // the last slot.
  u.stageClearWaves[60] = 1;
  EXPECT_EQ(u.clearLastStage(), 85);
}

TEST_F(CurrencyTest, BossAndMineClassesShareTheirSlots) {
  UserData u;
  u.subBossLevels[1] = {5, 6, 7, 8, 0, 0, 0, 0, 0, 0};
  u.subBossLevels[0][0] = 4;
  struct Case {
    int classId, level;
  };
  // Classes 88 and 94 read the same slot, 93 reads the first table, and classes without a slot
  // give 0.
  for (const Case& c : {Case{87, 5}, Case{88, 6}, Case{94, 6}, Case{89, 7}, Case{90, 8}, Case{93, 4},
                        Case{91, 0}, Case{1, 0}}) {
    EXPECT_EQ(u.getSubBossLevel(c.classId), c.level) << c.classId;
  }
  u.setSubBossLevel(94);
  EXPECT_EQ(u.currentSubBossCode, 94);
  EXPECT_EQ(u.currentSubBossLevel, 6);
  u.addSubBossLevel(1);
  EXPECT_EQ(u.getSubBossLevel(88), 7);  // the crystal mine raises boss 88 too

  u.setSubBossLevel(91);  // no slot: the level stays
  EXPECT_EQ(u.currentSubBossCode, 91);
  EXPECT_EQ(u.currentSubBossLevel, 6);
  // Adding works on the current code, now 91, so the whole table is compared to show that no other
  // class's slot was raised instead.
  const auto before = u.subBossLevels;
  u.addSubBossLevel(1);
  EXPECT_EQ(u.subBossLevels, before);
}

TEST_F(CurrencyTest, DayStampsAreLocalMidnights) {
  // Midnight depends on the zone, so it is pinned; in this POSIX form KST-9 means nine hours ahead
  // of UTC.
  engine::ScopedTimeZone zone("KST-9");
  UserData u;
  EXPECT_EQ(u.getChargeLastDate(), -9999);
  // 2026-03-02 15:30 in Korea; its midnight is 2026-03-01 15:00 UTC.
  std::tm day = engine::Clock::toLocal(1772433000);
  u.setChargeLastDate(&day);
  EXPECT_EQ(u.getChargeLastDate(), 1772377200);
  EXPECT_EQ(u.chargeLastDate, 1772377200 - UserData::kTimeBase);
  // A null day leaves the stored stamp as it was.
  u.setChargeLastDate(nullptr);
  EXPECT_EQ(u.getChargeLastDate(), 1772377200);
}

TEST_F(CurrencyTest, TheSaveStampUsesTheCorrectedClock) {
  UserData u;
  u.serverTimeOffset = -25;
  u.saveChargeLastTime();
  EXPECT_EQ(u.lastLocalTime, START_TIME);
  // The server offset goes into the charge stamp only; lastLocalTime keeps the plain device clock.
  EXPECT_EQ(u.chargeLastTime, START_TIME - 25 - UserData::kTimeBase);
  engine::Clock::advance(10);
  // Reading the local time also stores it in lastLocalTime, so this call changes the state.
  EXPECT_EQ(u.getCurrentLocaltime(), START_TIME + 10);
  EXPECT_EQ(u.lastLocalTime, START_TIME + 10);
}

TEST_F(CurrencyTest, ConditionComesBackOneLifePerTenMinutesOnce) {
  UserData u;
  u.chargeLastTime = 300000000;
  const int64_t base = UserData::kTimeBase + u.chargeLastTime;
  u.unitList[0].conditionLife = 2;
  u.unitList[1].conditionLife = 9;
  u.unitList[2].conditionLife = 0;
  u.unitList[2].conditionTimer = 77;

  u.checkUnitConditionLife(base + 599);
  EXPECT_EQ(u.unitList[0].conditionLife, 2);

  // 1200 seconds are two intervals, so 2 becomes 4 and 9 stops at the cap of 10. The earlier call
  // at 599 seconds must not have moved the stamp, or only 601 seconds and one life would remain.
  u.checkUnitConditionLife(base + 1200);
  EXPECT_EQ(u.unitList[0].conditionLife, 4);
  EXPECT_EQ(u.unitList[1].conditionLife, 10);
  EXPECT_EQ(u.unitList[2].conditionLife, 2);
  EXPECT_EQ(u.unitList[2].conditionTimer, 77);
  // The same time again grants nothing more; the rest of an interval still counts later.
  u.checkUnitConditionLife(base + 1200);
  EXPECT_EQ(u.unitList[0].conditionLife, 4);
  u.checkUnitConditionLife(base + 1799);
  EXPECT_EQ(u.unitList[0].conditionLife, 4);
  u.checkUnitConditionLife(base + 1800);
  EXPECT_EQ(u.unitList[0].conditionLife, 5);
}

TEST_F(CurrencyTest, AClockSetBackAlsoRegeneratesAndFarTimesDoNotOverflow) {
  UserData u;
  u.chargeLastTime = 300000000;
  const int64_t base = UserData::kTimeBase + u.chargeLastTime;
  u.unitList[0].conditionLife = 1;
  // The distance in time counts, not its direction: 1200 seconds back also gives two lives. The
  // repeated call then finds no distance left.
  u.checkUnitConditionLife(base - 1200);
  EXPECT_EQ(u.unitList[0].conditionLife, 3);
  u.checkUnitConditionLife(base - 1200);
  EXPECT_EQ(u.unitList[0].conditionLife, 3);

  u.unitList[0].conditionLife = 0;
  u.checkUnitConditionLife(INT64_C(1) << 40);
  EXPECT_EQ(u.unitList[0].conditionLife, 10);
  // The two far times are 2^41 seconds apart, about 3.7 billion intervals, more than a 32-bit
  // count can hold. The life must still end at 10.
  u.checkUnitConditionLife(-(INT64_C(1) << 40));
  EXPECT_EQ(u.unitList[0].conditionLife, 10);
}

}  // namespace
