// The target finders of the action choice. Only fighters that exist on the board are ever found:
// benched units wait far off the field and would otherwise be the farthest of all.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/movement/BoardGeometry.h"
#include "engine/util/Random.h"

namespace {

constexpr float kNoneNearer = 10000.f;
constexpr float kFarStep = 90.f;  // the reach of the random and over-near finders is counted in 90s
constexpr int kLastAllyClass = 90;
constexpr int kLastFallenClass = 94;
constexpr int32_t kLowestStart = 1000000;
constexpr int kAggro = 22;
constexpr int kUndead = 29;
constexpr int kAggroPassive = 73011;

bool isFrozen(const Unit& u) { return u.controlState == 1 || u.controlState == 2; }

// The tests of the field flags come before the existence test: the searches run them for every pair
// of fighters, and most pairs fail on a flag.
bool isEnemyCandidate(const Unit& searcher, Unit& u) {
  return u.currentSide != searcher.currentSide && u.isAlive && !u.isHidden && !isFrozen(u) && u.isExistUnit();
}

// A summoned or timed searcher has no allies.
bool isAllyCandidate(const Unit& searcher, Unit& u) {
  if (searcher.isTimed || searcher.isSummoned) return false;
  return &u != &searcher && u.homeSide == searcher.homeSide && u.classId <= kLastAllyClass && u.isAlive &&
         !u.isHidden && !isFrozen(u) && u.isExistUnit();
}

// Status 22 or the passive 73011; a unit without statuses or passives is passed over cheaply.
bool drawsAggro(BattleBoard& board, Unit& u) {
  return (!u.buffs.empty() && board.isBuffCheckUnit(&u, kAggro, false)) ||
         (!u.passiveSkills.empty() && u.isPassiveCheck(kAggroPassive));
}

bool isCandidate(const Unit& searcher, Unit& u, bool ally) {
  return ally ? isAllyCandidate(searcher, u) : isEnemyCandidate(searcher, u);
}

// The sides an enemy or ally search can find: allies by home side, which any side may hold.
unsigned searchGroups(const Unit& searcher, bool ally) {
  return ally ? FighterGrid::kAllGroups : FighterGrid::otherGroups(searcher.currentSide);
}

float hpPercent(const Unit& u) { return static_cast<float>(u.hp) / static_cast<float>(u.maxHp) * 100.f; }

bool hasAnyStatus(const Unit& u) {
  for (const BuffObj* status : u.buffs) {
    if (!status->isRemoved) return true;
  }
  return false;
}

// Keeps a 32-bit best value, truncated from the candidate's, as the finders always have.
int32_t truncated(double value) {
  if (!(value > -2147483648.0)) return INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// The candidate with the strictly smallest board distance from `from` (below 10000): of equal ones
// the first in board order, walking `candidates` (units in board order).
template <class Candidates, class Accepts>
Unit* walkNearest(const Candidates& candidates, engine::Vec2 from, Accepts accepts) {
  Unit* best = nullptr;
  float bestDistance = kNoneNearer;
  for (Unit* u : candidates) {
    if (!accepts(*u)) continue;
    const float d = board_geometry::boardDistance(from, u->getPosition());
    if (d < bestDistance) {
      bestDistance = d;
      best = u;
    }
  }
  return best;
}

// From this many units on, the nearest searches go through the grid, which finds the same one; below
// it a walk over every unit is cheaper (a late stage's hundred units, sparse in the lane, searched
// faster by the walk).
constexpr size_t kGridFrom = 200;

// `groups` names the sides (FighterGrid groups) that `accepts` can take at all.
template <class Accepts>
Unit* nearestUnit(BattleBoard& board, engine::Vec2 from, unsigned groups, Accepts accepts) {
  const engine::RefVector<Unit>& units = board.units;
  if (units.size() < kGridFrom) return walkNearest(units, from, accepts);
  const int place = board.currentTargetIndex().grid.nearest(
      from, kNoneNearer, groups, [&](int p) { return accepts(*units.at(static_cast<size_t>(p))); });
  return place == FighterGrid::kNone ? nullptr : units.at(static_cast<size_t>(place));
}

// Whether a unit may draw aggro whatever happens to it before the grid is rebuilt: it holds a
// status (one may be the aggro status) or the aggro passive.
bool mayDrawAggro(const Unit& u) {
  return !u.buffs.empty() || std::find(u.passiveSkills.begin(), u.passiveSkills.end(), kAggroPassive) != u.passiveSkills.end();
}

// One candidate drawn uniformly; none, and no draw, from an empty list.
Unit* pickRandom(const std::vector<Unit*>& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(engine::Random::intInRange(0, static_cast<int>(candidates.size()) - 1))];
}

// The random finders' scratch list, kept so that a search allocates nothing once warm.
std::vector<Unit*>& scratchCandidates() {
  static std::vector<Unit*> list;
  list.clear();
  return list;
}

// The hit-point finders: the best value so far is a whole number, lowest from 1000000 (so a unit
// with that many hit points or more is never the lowest), highest from 0.
Unit* lowestOrHighest(BattleBoard& board, Unit* unit, bool ally, bool lowest, bool ofMaximum) {
  if (!ally) {
    if (Unit* aggro = board.getAggroTarget(unit)) return aggro;
  }
  Unit* best = nullptr;
  int32_t bestValue = lowest ? kLowestStart : 0;
  for (Unit* u : board.units) {
    if (!isCandidate(*unit, *u, ally)) continue;
    const double value = ofMaximum ? u->maxHp : u->hp;
    if (lowest ? value < bestValue : value > bestValue) {
      bestValue = truncated(value);
      best = u;
    }
  }
  return best;
}

// The nearest body that may be raised or revived, of the searcher's side (not the searcher) or of
// the others.
Unit* nearestFallen(BattleBoard& board, Unit* unit, bool ownSide) {
  const unsigned groups = ownSide ? FighterGrid::sideGroup(unit->currentSide) : FighterGrid::otherGroups(unit->currentSide);
  return nearestUnit(board, unit->getPosition(), groups, [unit, ownSide](Unit& u) {
    if (ownSide ? (u.currentSide != unit->currentSide || &u == unit) : u.currentSide == unit->currentSide) {
      return false;
    }
    return !u.isAlive && u.classId <= kLastFallenClass && u.isOnBoard && !u.isSummoned && !u.isTimed && u.isExistUnit();
  });
}

}  // namespace

BattleBoard::TargetIndex& BattleBoard::currentTargetIndex() {
  TargetIndex& index = targetIndex;
  if (index.built && index.stamp == Unit::searchStamp() && index.count == units.size()) return index;
  static std::vector<int> sides;  // scratch, kept so that a rebuild allocates nothing once warm
  sides.clear();
  index.positions.clear();
  index.aggro.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit* u = units.at(i);
    index.positions.push_back(u->getPosition());
    sides.push_back(u->currentSide);
    if (mayDrawAggro(*u)) index.aggro.push_back(static_cast<int>(i));
  }
  index.grid.rebuild(index.positions, sides);
  index.stamp = Unit::searchStamp();
  index.count = units.size();
  index.built = true;
  return index;
}

Unit* BattleBoard::getAggroTarget(Unit* unit) {
  auto accepts = [this, unit](Unit& u) { return isEnemyCandidate(*unit, u) && drawsAggro(*this, u); };
  if (units.size() < kGridFrom) return walkNearest(units, unit->getPosition(), accepts);
  // Few units may draw aggro: the walk takes only them, in board order.
  struct Places {  // the aggro places as units, for the walk
    const std::vector<int>& places;
    const engine::RefVector<Unit>& units;
    struct Iterator {
      const int* at;
      const engine::RefVector<Unit>* units;
      Unit* operator*() const { return units->at(static_cast<size_t>(*at)); }
      Iterator& operator++() { ++at; return *this; }
      bool operator!=(const Iterator& o) const { return at != o.at; }
    };
    Iterator begin() const { return {places.data(), &units}; }
    Iterator end() const { return {places.data() + places.size(), &units}; }
  };
  return walkNearest(Places{currentTargetIndex().aggro, units}, unit->getPosition(), accepts);
}

Unit* BattleBoard::getNearTarget(Unit* unit, bool ally) {
  if (!ally) {
    if (Unit* aggro = getAggroTarget(unit)) return aggro;
  }
  return nearestUnit(*this, unit->getPosition(), searchGroups(*unit, ally),
                     [unit, ally](Unit& u) { return isCandidate(*unit, u, ally); });
}

Unit* BattleBoard::getFarTarget(Unit* unit, bool ally) {
  if (!ally) {
    if (Unit* aggro = getAggroTarget(unit)) return aggro;
  }
  Unit* best = nullptr;
  float bestDistance = 0.f;
  for (Unit* u : units) {
    if (!isCandidate(*unit, *u, ally)) continue;
    const float d = board_geometry::boardDistance(unit->getPosition(), u->getPosition());
    if (d > bestDistance) {
      bestDistance = d;
      best = u;
    }
  }
  return best;
}

Unit* BattleBoard::getOverNearTarget(Unit* unit, bool ally, float steps) {
  if (!ally) {
    if (Unit* aggro = getAggroTarget(unit)) return aggro;
  }
  const Vec2 from = unit->getPosition();
  const float floor = steps * kFarStep;
  return nearestUnit(*this, from, searchGroups(*unit, ally), [unit, ally, from, floor](Unit& u) {
    return isCandidate(*unit, u, ally) && board_geometry::boardDistance(from, u.getPosition()) > floor;
  });
}

Unit* BattleBoard::getLowHPTarget(Unit* unit, bool ally) { return lowestOrHighest(*this, unit, ally, true, false); }
Unit* BattleBoard::getHighHPTarget(Unit* unit, bool ally) { return lowestOrHighest(*this, unit, ally, false, false); }
Unit* BattleBoard::getLowMaxHPTarget(Unit* unit, bool ally) { return lowestOrHighest(*this, unit, ally, true, true); }
Unit* BattleBoard::getHighMaxHPTarget(Unit* unit, bool ally) { return lowestOrHighest(*this, unit, ally, false, true); }

Unit* BattleBoard::getPerHPRateEnemy(Unit* unit, float percent) {
  if (Unit* aggro = getAggroTarget(unit)) return aggro;
  return nearestUnit(*this, unit->getPosition(), FighterGrid::otherGroups(unit->currentSide),
                     [unit, percent](Unit& u) { return isEnemyCandidate(*unit, u) && hpPercent(u) <= percent; });
}

// Hidden and frozen allies count here: a healer still sees them.
Unit* BattleBoard::getPerHPRateOurTeam(Unit* unit, float percent) {
  return nearestUnit(*this, unit->getPosition(), FighterGrid::sideGroup(unit->currentSide), [unit, percent](Unit& u) {
    return &u != unit && u.currentSide == unit->currentSide && u.classId <= kLastAllyClass && u.isAlive &&
           hpPercent(u) <= percent && u.isExistUnit();
  });
}

Unit* BattleBoard::getPerHPRateMe(Unit* unit, float percent) { return hpPercent(*unit) <= percent ? unit : nullptr; }

Unit* BattleBoard::getDieUnitOurTeam(Unit* unit) { return nearestFallen(*this, unit, true); }
Unit* BattleBoard::getDieUnitEnemy(Unit* unit) { return nearestFallen(*this, unit, false); }

Unit* BattleBoard::getDieUnitsRate(Unit* unit, int percent) {
  if (counts.aliveOwnCount <= 0) return nullptr;
  // With no joined count known only the last survivor qualifies.
  const bool fewLeft =
      counts.joinedOwnCount > 0 &&
      static_cast<float>(counts.aliveOwnCount) / static_cast<float>(counts.joinedOwnCount) * 100.f <= static_cast<float>(percent);
  if (!fewLeft && counts.aliveOwnCount != 1) return nullptr;
  return getDieUnitOurTeam(unit);
}

Unit* BattleBoard::getDebuffUnitOurTeam(Unit* unit, bool debuffed) {
  return nearestUnit(*this, unit->getPosition(), FighterGrid::sideGroup(unit->currentSide), [this, unit, debuffed](Unit& u) {
    return u.currentSide == unit->currentSide && u.isAlive && u.isExistUnit() && isDebuffCheckUnit(&u) == debuffed;
  });
}

Unit* BattleBoard::getDebuffUnitEnemy(Unit* unit, bool debuffed) {
  if (Unit* aggro = getAggroTarget(unit)) return aggro;
  return nearestUnit(*this, unit->getPosition(), FighterGrid::otherGroups(unit->currentSide), [this, unit, debuffed](Unit& u) {
    return isEnemyCandidate(*unit, u) && isDebuffCheckUnit(&u) == debuffed;
  });
}

Unit* BattleBoard::getNobuffUnitByTeam(Unit* unit, bool ownSide) {
  const unsigned groups = ownSide ? FighterGrid::sideGroup(unit->currentSide) : FighterGrid::otherGroups(unit->currentSide);
  return nearestUnit(*this, unit->getPosition(), groups, [unit, ownSide](Unit& u) {
    return (u.currentSide == unit->currentSide) == ownSide && u.isAlive && !u.isHidden && u.isExistUnit() &&
           !isFrozen(u) && !hasAnyStatus(u);
  });
}

Unit* BattleBoard::getOurTeamSummoned(Unit* unit, bool wanted) {
  Unit* summoned = nearestUnit(*this, unit->getPosition(), FighterGrid::sideGroup(unit->currentSide), [unit](Unit& u) {
    return u.isSummoned && u.currentSide == unit->currentSide && u.isAlive && !u.isHidden && u.isExistUnit() &&
           !isFrozen(u);
  });
  if (wanted) return summoned;
  return summoned ? nullptr : unit;
}

Unit* BattleBoard::getHiddenUnitEnemy(Unit* unit) {
  if (Unit* aggro = getAggroTarget(unit)) return aggro;
  return nearestUnit(*this, unit->getPosition(), FighterGrid::otherGroups(unit->currentSide), [unit](Unit& u) {
    return u.isHidden && u.currentSide != unit->currentSide && u.isAlive && u.isExistUnit();
  });
}

Unit* BattleBoard::getUndeadUnitEnemy(Unit* unit) {
  for (Unit* u : units) {
    if (u == unit || u->currentSide == unit->currentSide || u->isHidden || !u->isAlive || !u->isExistUnit()) continue;
    const int c = u->classId;
    if (c == 54 || c == 55 || c == 56 || c == 60 || isBuffCheckUnit(u, kUndead, false)) return u;
  }
  return nullptr;
}

Unit* BattleBoard::getRandomTarget(Unit* unit, bool ally, float reach) {
  if (!ally) {
    if (Unit* aggro = getAggroTarget(unit)) return aggro;
  }
  const Vec2 from = unit->getPosition();
  std::vector<Unit*>& candidates = scratchCandidates();
  for (Unit* u : units) {
    if (isCandidate(*unit, *u, ally) && board_geometry::boardDistance(from, u->getPosition()) < reach * kFarStep) {
      candidates.push_back(u);
    }
  }
  return pickRandom(candidates);
}

Unit* BattleBoard::getOurRandomTargetBuffCheck(Unit* unit, float reach, int status) {
  const Vec2 from = unit->getPosition();
  std::vector<Unit*>& candidates = scratchCandidates();
  for (Unit* u : units) {
    if (u->currentSide != unit->currentSide || !u->isAlive || u->isHidden || isFrozen(*u) || u->isSummoned ||
        u->isTimed || !u->isExistUnit() ||
        !(board_geometry::boardDistance(from, u->getPosition()) < reach * kFarStep)) {
      continue;
    }
    if (status != 0 && isBuffCheckUnit(u, status, false)) continue;
    candidates.push_back(u);
  }
  return pickRandom(candidates);
}

Unit* BattleBoard::getAliveNearEnemy(Vec2 point) {
  return nearestUnit(*this, point, FighterGrid::sideGroup(2), [](Unit& u) {
    return u.currentSide == 2 && u.isAlive && !u.isHidden && !isFrozen(u) && u.isExistUnit();
  });
}

BattleBoard::Vec2 BattleBoard::getNearItemBox(Vec2 point) {
  Vec2 best = point;
  float bestDistance = kNoneNearer;
  for (engine::Sprite* box : itemBoxes) {
    const float d = plainDistance(point, box->getPosition());
    if (d < bestDistance) {
      bestDistance = d;
      best = box->getPosition();
    }
  }
  return best;
}

BattleBoard::Vec2 BattleBoard::getNearEtherPos(Vec2 point) {
  Vec2 best = point;
  float bestDistance = kNoneNearer;
  for (EtherObject* orb : etherOrbs) {
    if (!orb->isActive) continue;
    const float d = plainDistance(point, orb->getPosition());
    if (d < bestDistance) {
      bestDistance = d;
      best = orb->getPosition();
    }
  }
  return best;
}
