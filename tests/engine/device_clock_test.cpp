/*
 * Checks the engine clock, which can follow the system, stand at a fixed time or be advanced, and
 * its conversions between epoch seconds and local date text. The clock mode and the TZ variable
 * are process-wide: the fixture returns to system time after each test and holds the zone at UTC,
 * so the expected numbers do not depend on the machine. Parsing returns an optional, which keeps a
 * refusal apart from valid times such as -1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/util/Clock.h"

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::useSystemTime(); }
  ScopedTimeZone utc{"UTC0"};
};

}  // namespace

TEST_F(ClockTest, FixedAdvancedAndSystemTime) {
  Clock::setFixedTime(1700000000);
  EXPECT_EQ(Clock::now(), 1700000000);
  Clock::advance(86400);
  EXPECT_EQ(Clock::now(), 1700086400);
  Clock::setFixedNanoseconds(123456789012345678);
  EXPECT_EQ(Clock::realTimeNanoseconds(), 123456789012345678);
  Clock::useSystemTime();
  const int64_t system = static_cast<int64_t>(std::time(nullptr));
  // Two seconds of slack cover a tick between the two readings.
  EXPECT_LE(std::llabs(Clock::now() - system), 2);
  EXPECT_LE(std::llabs(Clock::realTimeNanoseconds() / 1000000000 - system), 2);
}

TEST_F(ClockTest, AdvanceFromTheRunningClockFixesIt) {
  const int64_t start = Clock::now();
  Clock::advance(3600);
  const int64_t fixed = Clock::now();
  // Not an equality, because the system clock may tick between reading start and the advance.
  EXPECT_GE(fixed, start + 3600);
  EXPECT_EQ(Clock::now(), fixed);
}

TEST_F(ClockTest, FormatAndParseRoundTrip) {
  EXPECT_EQ(Clock::parseLocal("2024-02-29 12:34:56"), 1709210096);
  EXPECT_EQ(Clock::formatLocal(1709210096), "2024-02-29 12:34:56");
  EXPECT_EQ(Clock::parseLocal("1970-01-01 00:00:00"), 0);
  // One second before the epoch is -1, which mktime also uses for failure.
  EXPECT_EQ(Clock::parseLocal("1969-12-31 23:59:59"), -1);
  EXPECT_EQ(Clock::parseLocal("2000-01-01 00:00:00"), 946684800);
  EXPECT_EQ(Clock::parseLocal("2023-12-31 23:59:59"), 1704067199);
  const std::tm fields = Clock::toLocal(1709210096);
  // Fields of std::tm count years from 1900 and months from 0, so February 2024 is 124 and 1.
  EXPECT_EQ(fields.tm_year, 124);
  EXPECT_EQ(fields.tm_mon, 1);
  EXPECT_EQ(fields.tm_mday, 29);
  EXPECT_EQ(fields.tm_wday, 4);  // a Thursday
}

TEST_F(ClockTest, ParsingIsStrict) {
  // The first cases break the fixed layout, the later ones the calendar. The year 2100 is
  // divisible by 4 but is no leap year. Such dates need a check of their own, since mktime would
  // turn February 30th into March 1st instead of failing.
  for (const char* text : {
           "2024-01-01 00:00:00x", "2024-01-01 00:00:00 ", " 2024-01-01 00:00:00", "2024-01-01 00:00",
           "2024-1-01 00:00:00", "2024-01-01T00:00:00", "2024/01/01 00:00:00", "", "+024-01-01 00:00:00",
           "2024-00-10 00:00:00", "2024-13-01 00:00:00", "2024-01-00 00:00:00", "2024-01-32 00:00:00",
           "2024-02-30 00:00:00", "2023-02-29 00:00:00", "2100-02-29 00:00:00", "2024-04-31 00:00:00",
           "2024-01-01 24:00:00", "2024-01-01 00:60:00", "2024-01-01 00:00:60", "2024-01-01 -1:00:00",
           "2024-01-01 0a:00:00",
       }) {
    EXPECT_EQ(Clock::parseLocal(text), std::nullopt) << '"' << text << '"';
  }
  // The length of 20 makes the zero byte part of the text. Reading it as a C string would stop
  // after 19 characters and accept it.
  EXPECT_EQ(Clock::parseLocal(std::string_view("2024-01-01 00:00:00\0", 20)), std::nullopt);
  EXPECT_TRUE(Clock::parseLocal("2000-02-29 23:59:59"));
  EXPECT_TRUE(Clock::parseLocal("2024-12-31 23:59:59"));
}

TEST_F(ClockTest, TimeZoneChangesReadingAndIsRestored) {
  {
    ScopedTimeZone seoul("KST-9");
    // POSIX zone offsets count westward, so "KST-9" is nine hours ahead of UTC and the same local
    // text means an earlier time.
    EXPECT_EQ(Clock::parseLocal("2024-02-29 12:34:56"), 1709210096 - 9 * 3600);
    EXPECT_EQ(Clock::formatLocal(0), "1970-01-01 09:00:00");
    EXPECT_EQ(Clock::toLocal(15 * 3600).tm_mday, 2);
    {
      // Daylight saving is decided by the zone's rules (tm_isdst -1), not by the caller.
      ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
      // July is on daylight time, UTC-4, so noon is 16:00 UTC; January is UTC-5, so noon is 17:00
      // UTC.
      EXPECT_EQ(Clock::parseLocal("2024-07-01 12:00:00"), 1719849600);
      EXPECT_EQ(Clock::parseLocal("2024-01-01 12:00:00"), 1704128400);
    }
    // Leaving the inner scope must bring back the enclosing zone, not the fixture's UTC.
    EXPECT_EQ(Clock::formatLocal(0), "1970-01-01 09:00:00");
  }
  EXPECT_EQ(Clock::formatLocal(0), "1970-01-01 00:00:00");
  EXPECT_STREQ(std::getenv("TZ"), "UTC0");
}

TEST_F(ClockTest, FromLocalNormalisesLikeMktime) {
  std::tm fields{};
  fields.tm_year = 124;
  fields.tm_mon = 0;
  fields.tm_mday = 32;  // February 1st
  fields.tm_isdst = 1;  // ignored: the zone decides
  EXPECT_EQ(Clock::fromLocal(fields), Clock::parseLocal("2024-02-01 00:00:00"));
}
