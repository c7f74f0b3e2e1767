// The day change the server time drives: free boxes, the quest refresh, the day stamp, condition,
// across midnight and across daylight-saving changes, with a scripted clock and time zone.
#include <gtest/gtest.h>

#include "model/server/LocalCalendar.h"
#include "servertime_test_support.h"

namespace {

using namespace servertime_test;
using DayChangeTest = ServerTimeTest;

// Central European time: 23 hours on 2026-03-29, 25 hours on 2026-10-25.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Stamps the day of moment as already processed, in memory only. The moment is broken down in the
// current zone, so the ScopedTimeZone of the test must exist before this call.
void processDay(UserData& u, int64_t moment) {
  const std::tm day = engine::Clock::toLocal(moment);
  u.setChargeLastDate(&day);
}

// The first four quests are the permanent ones, and a day's refresh adds its own behind them. The
// list must hold at least four, or the unsigned subtraction wraps.
size_t dailyQuestCount(const UserData& u) { return u.questList.size() - 4; }

TEST_F(DayChangeTest, EachNewDayGrantsTwoBoxesUpToNinetyNine) {
  // POSIX zone strings count hours west of Greenwich, so KST-9 lies nine hours ahead of UTC.
  engine::ScopedTimeZone zone("KST-9");
  struct Case {
    int64_t processed, server;
    int boxesBefore;
    int boxesAfter, gain;
    bool newDay;
    const char* what;
  };
  // Two boxes per day passed, capped at 99: from 27 February to 2 March is three days, so 1 + 6 =
  // 7 boxes and a gain of 6. With 98 boxes only one fits, so the gain is 1.
  const Case cases[] = {
      {local(2026, 3, 1), local(2026, 3, 2, 0, 0, 5), 1, 3, 2, true, "yesterday: one day"},
      {local(2026, 2, 27), local(2026, 3, 2, 0, 0, 5), 1, 7, 6, true, "three days ago"},
      {local(2026, 1, 31), local(2026, 3, 2, 13), 10, 70, 60, true, "thirty days ago"},
      {local(2026, 3, 1), local(2026, 3, 2), 97, 99, 2, true, "room for both"},
      {local(2026, 3, 1), local(2026, 3, 2), 98, 99, 1, true, "room for one"},
      {local(2026, 3, 1), local(2026, 3, 2), 99, 99, 7, true, "full: the gain keeps its value"},
      {local(2026, 3, 1), local(2026, 3, 2), 120, 120, 7, true, "over full"},
      {local(2026, 3, 2), local(2026, 3, 2, 23, 59, 59), 5, 5, 7, false, "the same day"},
      {local(2026, 3, 1), local(2026, 3, 1, 23, 59, 59), 5, 5, 7, false, "the last second of the day"},
      {local(2026, 3, 5), local(2026, 3, 2, 12), 5, 5, 7, false, "a server time before the processed day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user->questList = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}};
    user->openboxCount = c.boxesBefore;
    // 7 is a marker that no case could produce as a gain from its day count. Finding it afterwards
    // shows that the field was not written, both when no day passed and when the boxes were
    // already full.
    user->dailyBoxGain = 7;
    user->newDayFlag = false;
    processDay(*user, c.processed);
    // Saved before the reply so that the disk matches memory even in the cases where the reply
    // changes nothing; otherwise the comparison below would read the previous case's save.
    ASSERT_TRUE(user->saveGame(1));

    replyTime(c.server);
    EXPECT_EQ(user->getOpenboxCount(), c.boxesAfter);
    EXPECT_EQ(user->dailyBoxGain, c.gain);
    EXPECT_EQ(user->newDayFlag, c.newDay);
    // A new day is stamped with the midnight of the server's date, not the time of the reply:
    // 13:00 on 2 March still gives 2 March 00:00.
    EXPECT_EQ(user->getChargeLastDate(), c.newDay ? local(2026, 3, 2) : c.processed);
    EXPECT_EQ(dailyQuestCount(*user), c.newDay ? 4u : 0u);
    const SaveContent onDisk = saved();
    EXPECT_EQ(onDisk.chargeLastDate, user->chargeLastDate);
    EXPECT_EQ(onDisk.openboxCount, user->openboxCount);
    EXPECT_EQ(onDisk.questList, user->questList);
  }
}

TEST_F(DayChangeTest, MidnightOfTheDevicesZoneStartsTheDay) {
  engine::ScopedTimeZone zone("KST-9");
  processDay(*user, local(2026, 3, 1, 12));
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 3, 1)) << "the stamp is the local midnight";
  replyTime("2026-03-01 23:59:59");
  EXPECT_FALSE(user->newDayFlag);
  replyTime("2026-03-02 00:00:00");
  EXPECT_TRUE(user->newDayFlag);
  // The new game's one box plus two for the day.
  EXPECT_EQ(user->getOpenboxCount(), 3);
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 3, 2));
}

TEST_F(DayChangeTest, TheShortDayOfSpringCountsAsOneDay) {
  engine::ScopedTimeZone zone(kCentralEurope);
  // Confirms that the zone rules are in effect; with a plain 24-hour day the rest of the test
  // would pass without touching the short day.
  ASSERT_EQ(local(2026, 3, 30) - local(2026, 3, 29), 23 * 3600);
  processDay(*user, local(2026, 3, 29));
  replyTime("2026-03-29 23:59:59");
  EXPECT_FALSE(user->newDayFlag);
  // Less than 86400 s after the stamp, but the next calendar day.
  replyTime("2026-03-30 00:00:05");
  EXPECT_TRUE(user->newDayFlag);
  EXPECT_EQ(user->getOpenboxCount(), 3);
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 3, 30));
}

TEST_F(DayChangeTest, TheLongDayOfAutumnCountsAsOneDay) {
  engine::ScopedTimeZone zone(kCentralEurope);
  ASSERT_EQ(local(2026, 10, 26) - local(2026, 10, 25), 25 * 3600);
  processDay(*user, local(2026, 10, 25));
  // More than 86400 s after the stamp, but still the same calendar day: no day, however often asked.
  replyTime("2026-10-25 23:30:00");
  // A second reply past the 24-hour mark, since a count based on elapsed seconds would grant a day
  // here and perhaps again on each request.
  replyTime("2026-10-25 23:59:59");
  EXPECT_FALSE(user->newDayFlag);
  EXPECT_EQ(user->getOpenboxCount(), 1);
  replyTime("2026-10-26 00:00:05");
  EXPECT_TRUE(user->newDayFlag);
  EXPECT_EQ(user->getOpenboxCount(), 3);
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 10, 26));
  replyTime("2026-10-26 23:30:00");
  EXPECT_EQ(user->getOpenboxCount(), 3);
}

TEST_F(DayChangeTest, LaterRepliesSetTheWeekdayAndItsQuest) {
  engine::ScopedTimeZone zone("UTC0");
  // Clearing these 28 stages is enough for Monday's boss quest, type 101, but not for Tuesday's,
  // so the two replies below take different branches of the weekday quest choice.
  for (int i = 0; i < 28; ++i) user->stageClearWaves[i] = 5;
  processDay(*user, local(2026, 3, 1));  // a Sunday
  replyTime("2026-03-02 08:00:00");     // a Monday
  EXPECT_EQ(user->serverWeekday, 1);
  ASSERT_EQ(user->questList.size(), 8u);
  EXPECT_EQ(user->questList.back().questType, 101);
  replyTime("2026-03-03 08:00:00");
  EXPECT_EQ(user->serverWeekday, 2);
  EXPECT_LE(user->questList.back().questType, 25) << "Tuesday's boss needs stage 34";
}

TEST_F(DayChangeTest, ConditionIsRegainedOnceForTheTimeThatPassed) {
  engine::ScopedTimeZone zone("UTC0");
  const int64_t t = local(2026, 3, 2, 12);
  processDay(*user, t);
  for (UnitDataInfo& unit : user->unitList) unit.conditionLife = 3;
  // Condition returns one point per 600 s. 1850 s gives three points, 3 to 6, and leaves 50 s
  // over. The stored time is an offset from kTimeBase, which keeps it within 32 bits.
  user->chargeLastTime = static_cast<int32_t>(t - 1850 - UserData::kTimeBase);

  replyTime(t);
  for (const UnitDataInfo& unit : user->unitList) EXPECT_EQ(unit.conditionLife, 6);
  // The first reply moved the charge time forward, so asking again at the same moment finds no
  // full step. The 50 s remainder must survive this reply too, because the next one relies on it:
  // 50 + 550 = 600.
  replyTime(t);
  for (const UnitDataInfo& unit : user->unitList) EXPECT_EQ(unit.conditionLife, 6) << "granted once";
  replyTime(t + 550);  // with the 50 s left over from before: one more step
  for (const UnitDataInfo& unit : user->unitList) EXPECT_EQ(unit.conditionLife, 7);
  replyTime(t + 86400 * 3);
  for (const UnitDataInfo& unit : user->unitList) EXPECT_EQ(unit.conditionLife, 10) << "capped";
}

TEST_F(DayChangeTest, EveryGoodReplyMeasuresTheOffsetAndRestartsTheCountdown) {
  engine::ScopedTimeZone zone("UTC0");
  FakeMainScreen screen(*user);
  user->setBattleScene(&screen);
  processDay(*user, START_TIME);
  replyTime(START_TIME + 3600);
  // The offset is server time minus device time, and the fixture's clock stands at START_TIME. It
  // is replaced by each good reply rather than accumulated, and may be negative.
  EXPECT_EQ(user->serverTimeOffset, 3600);
  replyTime(START_TIME - 7200);
  EXPECT_EQ(user->serverTimeOffset, -7200);
  EXPECT_EQ(screen.remainTimeCalls, 2);
  reply(200, R"({"error":1,"msg":"2026-03-02 12:00:00"})");
  EXPECT_EQ(screen.remainTimeCalls, 2) << "a reply that does not count calls nothing";
}

TEST_F(DayChangeTest, TheScreensQuestsAreRebuiltOncePerProcessedDay) {
  engine::ScopedTimeZone zone("UTC0");
  FakeMainScreen screen(*user);
  user->setBattleScene(&screen);
  processDay(*user, local(2026, 3, 1));

  replyTime("2026-03-02 00:10:00");
  EXPECT_EQ(screen.questReloads, 1);
  // Index 4 is the first daily quest. Its progress would fall back to 0 if a later reply rebuilt
  // the list, which makes a repeated refresh visible.
  user->questList[4].questProgress = 12;  // counted during the day
  ASSERT_TRUE(user->saveGame(1));
  const auto quests = user->questList;
  // An exact repeat, a later hour and the last second of the day. The flag stays set throughout,
  // so it must not be what triggers a rebuild; the day stamp decides.
  for (const char* later : {"2026-03-02 00:10:00", "2026-03-02 09:00:00", "2026-03-02 23:59:59"}) {
    replyTime(later);
    EXPECT_TRUE(user->newDayFlag) << "still waiting for the screen's notices";
  }
  EXPECT_EQ(screen.questReloads, 1);
  EXPECT_EQ(user->questList, quests);
  EXPECT_EQ(saved().questList, quests);

  // The screen shows its notices and clears the flag; the next day rebuilds once more.
  user->newDayFlag = false;
  replyTime("2026-03-03 00:00:01");
  EXPECT_EQ(screen.questReloads, 2);
  EXPECT_EQ(user->questList[4].questProgress, 0);
}

TEST(LocalCalendarTest, DaysAndMidnightsFollowTheCalendar) {
  engine::ScopedTimeZone zone(kCentralEurope);
  const int64_t springDay = local(2026, 3, 29), autumnDay = local(2026, 10, 25);
  // Asked at a midnight, the function returns the length of the whole day that starts there, not
  // 0.
  EXPECT_EQ(secondsToNextLocalMidnight(springDay), 23 * 3600);
  EXPECT_EQ(secondsToNextLocalMidnight(autumnDay), 25 * 3600);
  EXPECT_EQ(secondsToNextLocalMidnight(local(2026, 10, 25, 23, 59, 59)), 1);
  EXPECT_EQ(secondsToNextLocalMidnight(local(2026, 12, 31, 12)), 12 * 3600);
  // Days are counted by calendar date, not by dividing seconds: 23 hours reach the next date in
  // spring, while 24.5 hours in autumn only reach 23:30 of the same date.
  EXPECT_EQ(localDaysBetween(springDay, springDay + 23 * 3600), 1);
  EXPECT_EQ(localDaysBetween(autumnDay, autumnDay + 24 * 3600 + 1800), 0);
  EXPECT_EQ(localDaysBetween(local(2025, 12, 31, 23), local(2026, 1, 1, 1)), 1);
  // 2024 is a leap year, so 29 February lies between and the count is 2. An earlier second date
  // gives a negative count, as in the next line.
  EXPECT_EQ(localDaysBetween(local(2024, 2, 28), local(2024, 3, 1)), 2);
  EXPECT_EQ(localDaysBetween(local(2026, 3, 2), local(2026, 2, 27)), -3);
}

}  // namespace
