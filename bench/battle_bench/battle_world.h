#pragma once
// A headless game for the battle benchmarks: a stepped director, a temporary data directory, the
// bundled and generated art, silent audio, no network, a fresh data manager and player state, and
// a board on the running scene with a minimal main screen (ether clamp, experience, touch wait).
#include <cstdint>
#include <memory>

#include "battle/BattleBoard.h"
#include "model/player/Records.h"

namespace bench {

class BattleWorld {
 public:
  // battleType, state and stage of the battle; low effect and speed settings.
  struct Options {
    int battleType = 0;
    int state = 1;
    int stage = 1;
    bool lowEffect = false;
    float battleSpeed = 1.0f;
    uint32_t seed = 20261227;
    // 0: the new game's roster; otherwise one unit of each class at this level, `joined` joined.
    int richLevel = 0;
    int joined = 8;
  };

  explicit BattleWorld(const Options& options);
  ~BattleWorld();
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  BattleBoard* board() const { return board_; }
  void step();  // one frame of 1/60 s
  // A stored unit of a player class with its class skills on.
  UnitDataInfo record(int classId, int level) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  BattleBoard* board_ = nullptr;
};

}  // namespace bench
