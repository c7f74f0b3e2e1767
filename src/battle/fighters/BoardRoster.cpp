// Questions about the fighters on the board: the own units the lists show, the ranks of their
// statistics, the points area skills aim at; and the all-idle stop at a battle's end.
#include <algorithm>
#include <functional>

#include "battle/BattleBoard.h"
#include "engine/util/Random.h"

namespace {

constexpr float kSpreadNear = 54.f;
constexpr size_t kMinSpreadPoints = 11;
constexpr size_t kMaxSpreadPoints = 21;

// The player's own units: on the board, fighting for side 1, of a player class or machine, and
// neither summoned nor a timed clone.
bool isOwnPlayerUnit(const Unit* unit) {
  return unit->isOnBoard && unit->currentSide == 1 && unit->classId <= 32 && !unit->isSummoned && !unit->isTimed;
}

bool nearAny(const std::vector<engine::Vec2>& points, engine::Vec2 point) {
  return std::any_of(points.begin(), points.end(),
                     [&](engine::Vec2 p) { return BattleBoard::boardDistance(p, point) <= kSpreadNear; });
}

}  // namespace

std::vector<engine::Vec2> BattleBoard::getEnemySpreadPos() {
  std::vector<Vec2> points;
  for (Unit* unit : units) {
    if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide != 2) continue;
    if (points.empty()) {
      points.push_back(unit->getPosition());
      continue;
    }
    if (!nearAny(points, unit->getPosition())) points.push_back(unit->getPosition());
    if (points.size() >= kMaxSpreadPoints) return points;
  }
  while (points.size() < kMinSpreadPoints) {
    Vec2 point;
    point.x = static_cast<float>(engine::Random::intInRange(400, 800));
    point.y = static_cast<float>(engine::Random::intInRange(500, 1600));
    if (!nearAny(points, point)) points.push_back(point);
  }
  return points;
}

int BattleBoard::getUnitCount() {
  return static_cast<int>(std::count_if(units.begin(), units.end(), isOwnPlayerUnit));
}

int BattleBoard::getJoinedUnitCount() {
  return static_cast<int>(
      std::count_if(units.begin(), units.end(), [](const Unit* u) { return isOwnPlayerUnit(u) && u->isJoined; }));
}

Unit* BattleBoard::getUnitFromIndex(int n) {
  if (n < 0 || static_cast<size_t>(n) >= units.size()) return nullptr;
  int seen = 0;
  for (Unit* unit : units) {
    if (!isOwnPlayerUnit(unit)) continue;
    if (seen++ == n) return unit;
  }
  return nullptr;
}

void BattleBoard::allUnitIdleAction() {
  for (size_t i = 0; i < units.size(); ++i) {
    engine::RefPtr<Unit> unit(units.at(i));
    if (!unit->isExistUnit() || !unit->isAlive) continue;
    toIdleAction(unit.get());
    unit->stopAllActions();
  }
}

int BattleBoard::getRankAnalytics(int statistic, Unit* unit) {
  if (!unit) return 1;
  const double value = unit->getAnalyticsValue(statistic);
  std::vector<double> values;
  for (Unit* own : units) {
    if (isOwnPlayerUnit(own)) values.push_back(own->getAnalyticsValue(statistic));
  }
  if (values.empty()) return 1;
  std::sort(values.begin(), values.end(), std::greater<>());
  const auto at = std::find(values.begin(), values.end(), value);
  return 1 + static_cast<int>(at - values.begin());
}
