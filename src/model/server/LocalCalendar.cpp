#include "model/server/LocalCalendar.h"

#include <chrono>

#include "engine/util/Clock.h"

namespace {

// Days from 1970-01-01 to the local calendar day of the moment.
int64_t localDayNumber(int64_t moment) {
  const std::tm fields = engine::Clock::toLocal(moment);
  const std::chrono::year_month_day date{std::chrono::year(fields.tm_year + 1900),
                                         std::chrono::month(static_cast<unsigned>(fields.tm_mon + 1)),
                                         std::chrono::day(static_cast<unsigned>(fields.tm_mday))};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

int64_t localDaysBetween(int64_t from, int64_t to) { return localDayNumber(to) - localDayNumber(from); }

int64_t secondsToNextLocalMidnight(int64_t now) {
  std::tm next = engine::Clock::toLocal(now);
  ++next.tm_mday;
  next.tm_hour = 0;
  next.tm_min = 0;
  next.tm_sec = 0;
  // Only a moment at the very end of the calendar's range has no next midnight.
  const auto midnight = engine::Clock::fromLocal(next);
  return midnight ? *midnight - now : kSecondsPerDay;
}
