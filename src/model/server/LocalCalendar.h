#pragma once
// Calendar days of the device's time zone. Days are counted by the calendar, not in 86400-second
// steps, so that the 23- and 25-hour days of a daylight-saving change are one day each.
#include <cstdint>

// Local calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
int64_t localDaysBetween(int64_t from, int64_t to);

// Seconds from `now` to the next local midnight.
int64_t secondsToNextLocalMidnight(int64_t now);
