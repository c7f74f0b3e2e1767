#pragma once
// Per stage: how long the bot took to clear it in simulated time, what it had when it did, and how
// often the roster fell on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace bot {

struct StageRecord {
  int state = 0;
  int stage = 0;
  double seconds = 0;    // simulated, from the stage's first battle to its clear
  int defeats = 0;
  double gold = 0;       // at the clear
  int units = 0;
  int minLevel = 0;
  int maxLevel = 0;
  double meanLevel = 0;
};

struct StageClock {
  // Called once a simulated second with the player state's stage: a new stage closes the record
  // of the one before it.
  void tick(double now, int state, int stage);
  void noteDefeat() { ++defeats; }
  // The furthest wave of the stage any attempt reached.
  void noteWave(int wave) { if (wave > bestWave) bestWave = wave; }

  std::vector<StageRecord> cleared;
  int state = 0;
  int stage = 0;
  double startedAt = 0;
  int defeats = 0;
  int bestWave = 0;
  // Filled by the caller just before tick() so that a closed record carries them.
  double gold = 0;
  int units = 0;
  int minLevel = 0;
  int maxLevel = 0;
  double meanLevel = 0;
};

// The table the bot prints: one row per cleared stage, then the stage it stopped in, or, once the
// state it played for is reached, when it got there.
std::string formatReport(const StageClock& clock, double now, bool reachedTarget);

}  // namespace bot
