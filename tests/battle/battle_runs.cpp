/*
 * Builds rosters, fingerprints battles and casts global skills for tests that play whole battles.
 * The roster is filled from single records before a board is started, since the line-up is placed
 * from it. While the battle runs, the trace is handed the board and stores one hash per battle
 * second, and those hashes can be folded into one number or printed line by line to find where two
 * runs part. A cast takes its cost from a side's ether pool first and then acts on the board.
 */
#include "battle_runs.h"

#include <cstdio>
#include <cstring>

#include <algorithm>

#include "battle/BoardSceneServices.h"
#include "model/units/SkillInfo.h"
#include "model/units/UnitClassTable.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace battle_test {

namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Hashes the raw bytes, so the type's width and the order of calls change the result. Use it
  // only for plain values without padding, whose spare bytes could differ between equal values.
  template <class T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) {
      h ^= b;
      h *= 1099511628211ull;
    }
  }
};

}  // namespace

UnitDataInfo richRecord(UserData& userData, int classId, int level, int grade) {
  UnitDataInfo record = userData.getNewUnitDataInfo(classId, grade, "rich");
  record.level = level;
  record.learnedSkills = {70000};
  record.classSkills.clear();
  record.passiveSkills.clear();
  if (const UnitClassIdentity* identity = findClassIdentity(classId)) {
    for (int32_t skill : identity->classSkills) {
      // Class skills end at the first zero, while the passives below skip zeros: 5, 0, 7 would
      // give one skill but two passives.
      if (skill == 0) break;
      record.classSkills.push_back(skill);
      record.learnedSkills.push_back(skill);
    }
    for (int32_t passive : identity->passives) {
      if (passive != 0) record.passiveSkills.push_back(passive);
    }
  }
  // Copied last, so that the class skills added above are switched on too; a class without an
  // identity keeps just 70000.
  record.activeSkills = record.learnedSkills;
  return record;
}

void setRichRoster(UserData& userData, int level, int joined) {
  userData.unitList.clear();
  for (int classId = 1; classId <= 25; ++classId) {
    // Grades run from 0 to 5 and start over: class 6 gets 5, class 7 gets 0 again.
    UnitDataInfo record = richRecord(userData, classId, level, (classId - 1) % 6);
    record.isJoined = classId <= joined;
    userData.unitList.push_back(record);
  }
}

void BattleTrace::sample(const BattleBoard& board, int battleSeconds) {
  // The stored second starts at -1, so second 0 is sampled as well.
  if (battleSeconds == lastSecond_) return;
  lastSecond_ = battleSeconds;
  Hasher hash;
  hash.add(battleSeconds);
  for (int32_t value : {board.battleState, board.wave.enemiesLeft, board.wave.enemiesSpawned, board.wave.enemyTotal,
                        board.counts.aliveOwnCount, board.counts.aliveEnemyCount, board.ether.etherPool, board.ether.enemyEtherPool,
                        board.wave.timeLeft}) {
    hash.add(value);
  }
  for (size_t n : {board.units.size(), board.fallenUnits.size(), board.itemBoxes.size(), board.etherOrbs.size(),
                   board.groundEffects.size(), board.bolts.size(), board.knives.size(), board.airships.size()}) {
    // Widened to a fixed 64 bits, so the hash does not depend on the size of size_t.
    hash.add(static_cast<uint64_t>(n));
  }
  for (const Unit* unit : board.units) {
    hash.add(unit->unitId);
    hash.add(unit->classId);
    hash.add(unit->currentSide);
    hash.add(unit->isAlive);
    hash.add(unit->hp);
    // Positions go in bit by bit, so the smallest drift between two runs changes the hash.
    hash.add(unit->getPositionX());
    hash.add(unit->getPositionY());
    for (const BuffObj* status : unit->buffs) {
      if (status->isRemoved) continue;
      hash.add(status->buffType);
      hash.add(status->remainTime);
    }
  }
  hashes_.push_back(hash.h);
}

uint64_t BattleTrace::combined() const {
  Hasher hash;
  for (uint64_t h : hashes_) hash.add(h);
  return hash.h;
}

std::string BattleTrace::text() const {
  std::string out;
  char line[64];
  for (size_t i = 0; i < hashes_.size(); ++i) {
    std::snprintf(line, sizeof line, "%zu %016llx\n", i, static_cast<unsigned long long>(hashes_[i]));
    out += line;
  }
  return out;
}

bool castGlobalSkill(BattleBoard& board, int side, int skillId) {
  if (board.battleState != kBattleRunning) return false;
  const SkillInfo info(skillId);
  int& pool = side == 1 ? board.ether.etherPool : board.ether.enemyEtherPool;
  // Side 1 can spend no more than its capacity: with 120 in the pool, a capacity of 100 and a cost
  // of 110, the cast is refused.
  const int available = side == 1 ? std::min(board.ether.etherPool, board.ether.etherCapacity) : board.ether.enemyEtherPool;
  if (available < info.etherCost) return false;
  pool -= info.etherCost;
  if (side == 1 && board.battleScene) {
    board.battleScene->updateQuestGoalValue(8, info.etherCost);
    board.battleScene->updateQuestGoalValue(25, 1);
  }
  board.toGlobalSkillAction(side, skillId);
  switch (skillId) {
    case 71052: board.addJoinZeppelin(side, 0, 10); break;
    case 71054:
    case 71055:
    case 71056:
      // Without an owner no card is shown, but the ether stays paid and the cast still counts as
      // made.
      if (Unit* owner = board.getHaveGlobalSkillUnit(side, skillId)) {
        board.showSummonCardEffect(side, skillId, owner->getPosition());
      }
      break;
    case 71064: board.miracleSkillImpact(side); break;
    case 71068: board.drawEarthquake(side); break;
    case 71069: board.drawProminences(side); break;
    case 71070: board.drawMeteor(side); break;
    default: break;
  }
  return true;
}

}  // namespace battle_test
