#pragma once
// What whole-battle tests share: rosters of every class with all their skills, the trace of a
// battle (a hash over the board's state each battle second), the global-skill cast the main
// screen's buttons make, and a run loop that watches the board's invariants on every frame.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleBoard.h"
#include "model/player/Records.h"

class UserData;

namespace battle_test {

// A stored unit of a player class with every class skill learned and switched on and the class
// passives, at a level and grade.
UnitDataInfo richRecord(UserData& userData, int classId, int level, int grade);
// The player's roster replaced by one unit of each class 1 to 25 (at most `joined` of them joined,
// the rest benched).
void setRichRoster(UserData& userData, int level, int joined);

// The battle's trace: one hash per battle second over the state, the counts, the pools and every
// fighter's hit points, position and statuses.
class BattleTrace {
 public:
  // Call once per frame; samples when a new battle second has begun.
  void sample(const BattleBoard& board, int battleSeconds);
  const std::vector<uint64_t>& seconds() const { return hashes_; }
  uint64_t combined() const;
  // One "second hash" line per battle second.
  std::string text() const;

 private:
  std::vector<uint64_t> hashes_;
  int lastSecond_ = -1;
};

// A global skill cast as the main screen's button casts one: refused unless the battle runs and
// the side's pool can pay; pays, then the owners' cast and the skill's effect on the board.
bool castGlobalSkill(BattleBoard& board, int side, int skillId);

// What a run saw: frames stepped, the lowest enemiesLeft and particle count, and whether it ended.
struct RunReport {
  int frames = 0;
  int lowestEnemiesLeft = 1 << 30;
  int lowestParticleCount = 1 << 30;
  bool finished = false;
};

}  // namespace battle_test
