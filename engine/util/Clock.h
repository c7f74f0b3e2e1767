#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device clock: wall-clock time in seconds since the epoch, and calendar time in the process's
// time zone. Tests fix it and move it on; nothing here sleeps.
class Clock {
 public:
  static int64_t now();
  // Real time in nanoseconds since the epoch (a seed for shuffles).
  static int64_t realTimeNanoseconds();

  // Calendar fields of a moment in local time.
  static std::tm toLocal(int64_t seconds);
  // The moment of local calendar fields (mktime, daylight saving decided by the zone: tm_isdst -1);
  // fields out of their range are normalised as mktime does. Nothing when the moment cannot be held.
  static std::optional<int64_t> fromLocal(std::tm fields);

  // "%Y-%m-%d %H:%M:%S" in local time.
  static std::string formatLocal(int64_t seconds);
  // Reads exactly "YYYY-MM-DD HH:MM:SS" as local time: nothing before or after it, every field
  // within its range (the day within its month, seconds 0-59).
  static std::optional<int64_t> parseLocal(std::string_view text);

  // Test control: a fixed device clock (advance() fixes it first when it runs free), a fixed
  // nanosecond reading, and the system clocks back.
  static void setFixedTime(int64_t seconds);
  static void advance(int64_t seconds);
  static void setFixedNanoseconds(int64_t nanoseconds);
  static void useSystemTime();
};

// Sets the process's time zone (TZ, then tzset) for its lifetime and restores the previous one.
// Accepts what TZ accepts, e.g. "UTC0" or "KST-9" (POSIX rules need no zone database).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& tz);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace engine
