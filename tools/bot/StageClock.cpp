/*
 * Turns repeated readings of the player's stage into one record per stage left behind, and prints
 * the records as a table. The clock's own fields describe the stage in play, and a change of stage
 * copies them into a record before they start over.
 */
#include "StageClock.h"

#include <cstdio>

namespace bot {

void StageClock::tick(double now, int newState, int newStage) {
  if (newState == state && newStage == stage) return;
  // State 0 means no stage has been seen yet, so the first tick starts the clock without closing a
  // record.
  if (state > 0) {
    StageRecord record;
    record.state = state;
    record.stage = stage;
    record.seconds = now - startedAt;
    record.defeats = defeats;
    record.gold = gold;
    record.units = units;
    record.minLevel = minLevel;
    record.maxLevel = maxLevel;
    record.meanLevel = meanLevel;
    cleared.push_back(record);
  }
  state = newState;
  stage = newStage;
  startedAt = now;
  defeats = 0;
  bestWave = 0;
}

namespace {

// Drops the fraction and does not fold minutes into hours: 125.9 gives 2:05 and 3725 gives 62:05.
std::string minutes(double seconds) {
  char text[32];
  const auto whole = static_cast<long long>(seconds);
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string formatReport(const StageClock& clock, double now, bool reachedTarget) {
  std::string out = "stage   time    ratio  defeats  gold            units  levels (min/mean/max)\n";
  double before = 0;
  char line[160];
  for (const StageRecord& r : clock.cleared) {
    // Compares a stage with the row above it: 120 seconds after 80 gives 1.50. The first row has
    // nothing before it and shows 0.
    const double ratio = before > 0 ? r.seconds / before : 0;
    std::snprintf(line, sizeof line, "%2d-%-2d  %7s  %5.2f  %7d  %-14.0f  %5d  %d/%.1f/%d\n", r.state, r.stage,
                  minutes(r.seconds).c_str(), ratio, r.defeats, r.gold, r.units, r.minLevel, r.meanLevel, r.maxLevel);
    out += line;
    before = r.seconds;
  }
  if (reachedTarget) {
    std::snprintf(line, sizeof line, "%2d-%-2d  reached after %s\n", clock.state, clock.stage, minutes(now).c_str());
    out += line;
  } else if (clock.state > 0) {
    std::snprintf(line, sizeof line, "%2d-%-2d  %7s  (not cleared, %d defeats, wave %d at best)\n", clock.state,
                  clock.stage, minutes(now - clock.startedAt).c_str(), clock.defeats, clock.bestWave);
    out += line;
  }
  return out;
}

}  // namespace bot
