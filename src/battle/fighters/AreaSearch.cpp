// The searches that collect the units an area skill will act on into the caster's inRangeTargets.
#include <algorithm>
#include <array>

#include "battle/BattleBoard.h"
#include "battle/movement/BoardGeometry.h"
#include "engine/util/Random.h"

namespace {

// What a skill collects before it is cast; false when the skill finds nothing to act on.
using AreaSearch = bool (*)(BattleBoard&, Unit*);

struct AreaSearchRow {
  int32_t code;
  AreaSearch search;
};

template <int Steps, bool OwnSide, int MaxCount>
bool inRange(BattleBoard& b, Unit* u) {
  b.getSearchingRangeUnit(u, Steps, OwnSide, MaxCount);
  return !u->inRangeTargets.empty();
}

template <int Range, bool WithSelf>
bool aroundAllies(BattleBoard& b, Unit* u) {
  b.aroundUseSkill(u, Range, true, WithSelf);
  return !u->inRangeTargets.empty();
}

bool allEnemies(BattleBoard& b, Unit* u) {
  b.getSearchingAllUnit(u, false);
  return !u->inRangeTargets.empty();
}

// Dashes (kind 2) and volleys (kind 1) repeat the cast a drawn number of times.
template <int Kind, int Low, int High>
bool repeats(BattleBoard&, Unit* u) {
  u->repeatKind = Kind;
  u->repeatCount = engine::Random::intInRange(Low, High);
  return true;
}

bool volleyInRange(BattleBoard& b, Unit* u) {
  b.getSearchingRangeUnit(u, 10, false, 12);
  u->repeatKind = 1;
  u->repeatCount = engine::Random::intInRange(3, 5);
  return !u->inRangeTargets.empty();
}

const std::array<AreaSearchRow, 18> kAreaSearches = {{
    {71011, inRange<1, true, 5>},
    {71013, aroundAllies<3, true>},
    {71017, inRange<10, false, 10>},
    {71018, inRange<10, false, 10>},
    {71020, aroundAllies<3, true>},
    {71030, repeats<2, 12, 16>},
    {71034, volleyInRange},
    {71036, inRange<3, false, 12>},
    {71038, inRange<1, false, 5>},
    {71039, inRange<2, false, 8>},
    {71040, inRange<3, false, 8>},
    {71043, repeats<1, 4, 6>},
    {71048, aroundAllies<8, false>},
    {71063, inRange<2, false, 5>},
    {71076, inRange<10, false, 0>},
    {71077, inRange<10, false, 0>},
    {71082, allEnemies},
    {71083, allEnemies},
}};

void sortByDistance(std::vector<engine::RefPtr<Unit>>& list) {
  std::sort(list.begin(), list.end(), [](const engine::RefPtr<Unit>& a, const engine::RefPtr<Unit>& b) {
    return BattleBoard::sortShortDistUnits(a.get(), b.get());
  });
}

}  // namespace

bool BattleBoard::sortShortDistUnits(Unit* a, Unit* b) { return a->searchDistance < b->searchDistance; }

bool BattleBoard::skillSearchTarget(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return false;
  unit->inRangeTargets.clear();
  unit->repeatKind = 0;
  const int code = unit->actionCode;
  auto row = std::find_if(kAreaSearches.begin(), kAreaSearches.end(),
                          [code](const AreaSearchRow& r) { return r.code == code; });
  return row == kAreaSearches.end() || row->search(*this, unit);
}

void BattleBoard::getSearchingRangeUnit(Unit* unit, int steps, bool ownSide, int maxCount) {
  if (!unit || !unit->isExistUnit()) return;
  Unit* target = unit->target.get();
  if (!target || !target->isExistUnit()) return;
  unit->inRangeTargets.clear();
  const Vec2 centre = target->getPosition();
  const float reach = static_cast<float>(steps) * board_geometry::kRangeStep;
  int count = 0;
  // The first units in board order within reach, not the nearest: the walk stops once the count
  // passes maxCount, so maxCount + 1 are collected at most.
  for (Unit* u : units) {
    if (!u->isExistUnit()) continue;
    const float d = boardDistance(centre, u->getPosition());
    u->searchDistance = d;
    if (d < reach && u->isAlive && (u->currentSide == unit->currentSide) == ownSide) {
      unit->inRangeTargets.emplace_back(u);
      if (++count > maxCount) break;
    }
  }
  sortByDistance(unit->inRangeTargets);
}

void BattleBoard::getSearchingAllUnit(Unit* unit, bool ownSide) {
  if (!unit || !unit->isExistUnit()) return;
  unit->inRangeTargets.clear();
  for (Unit* u : units) {
    if (u->isExistUnit() && u->isAlive && (u->currentSide == unit->currentSide) == ownSide) {
      unit->inRangeTargets.emplace_back(u);
    }
  }
  // Ordered by the distances the last range search wrote; this search writes none.
  sortByDistance(unit->inRangeTargets);
}
