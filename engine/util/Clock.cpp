/*
 * Reads the system's real-time clock unless a fixed value is set, and converts moments to local
 * calendar fields and text and back. The seconds and nanoseconds readings are fixed separately, so
 * setting one leaves the other as it was. parseLocal() checks shape and ranges itself before it
 * calls fromLocal(), because mktime would turn an impossible date into another day.
 */
#include "engine/util/Clock.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

std::optional<int64_t> fixedSeconds;
std::optional<int64_t> fixedNanoseconds;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads `count` digits at text[pos]; -1 when any of them is not a digit.
int digits(std::string_view text, size_t pos, size_t count) {
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

int64_t Clock::now() {
  if (fixedSeconds) return *fixedSeconds;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec);
}

int64_t Clock::realTimeNanoseconds() {
  if (fixedNanoseconds) return *fixedNanoseconds;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::tm Clock::toLocal(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  std::tm fields{};
  // Moments past the calendar's range (years beyond int) leave the fields zero.
  if (!localtime_r(&t, &fields)) return std::tm{};
  return fields;
}

std::optional<int64_t> Clock::fromLocal(std::tm fields) {
  fields.tm_isdst = -1;
  errno = 0;
  const time_t t = mktime(&fields);
  // -1 is also one second before the epoch; only errno tells a failure apart.
  if (t == static_cast<time_t>(-1) && errno != 0) return std::nullopt;
  return static_cast<int64_t>(t);
}

std::string Clock::formatLocal(int64_t seconds) {
  // A moment toLocal() cannot convert has zero fields and prints as "1900-01-00 00:00:00".
  const std::tm fields = toLocal(seconds);
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &fields);
  return std::string(buf, n);
}

std::optional<int64_t> Clock::parseLocal(std::string_view text) {
  static constexpr std::string_view pattern = "0000-00-00 00:00:00";
  if (text.size() != pattern.size()) return std::nullopt;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A '0' in the pattern lets any character through here; digits() then gives -1 for a
    // non-digit, which the range checks refuse.
    if (pattern[i] != '0' && text[i] != pattern[i]) return std::nullopt;
  }
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  // The month is checked before daysInMonth() uses it. "2023-02-29" fails here, as that February
  // has 28 days.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return fromLocal(fields);
}

void Clock::setFixedTime(int64_t seconds) { fixedSeconds = seconds; }

// Calls add up: from a fixed 100, advance(5) twice gives 110.
void Clock::advance(int64_t seconds) { fixedSeconds = now() + seconds; }

void Clock::setFixedNanoseconds(int64_t nanoseconds) { fixedNanoseconds = nanoseconds; }

void Clock::useSystemTime() {
  fixedSeconds.reset();
  fixedNanoseconds.reset();
}

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
  // Copied before setenv(), which may invalidate the pointer from getenv(). No value means TZ was
  // unset, which differs from an empty TZ. Nested scopes must end in reverse order.
  if (const char* old = std::getenv("TZ")) previous_ = old;
  setenv("TZ", tz.c_str(), 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (previous_) {
    setenv("TZ", previous_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace engine
